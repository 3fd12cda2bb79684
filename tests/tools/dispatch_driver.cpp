// vorelith-dispatch: speaks the command contract over standard input and output, one JSON line each way
// (tools/request_line.hpp).

#include <iostream>
#include <string>

#include "tools/request_line.hpp"

int main() {
  std::ios::sync_with_stdio(false);
  std::string line;
  while (std::getline(std::cin, line)) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    std::cout << vorelith::answer_request_line(line) << "\n";
    std::cout.flush();
  }
  return 0;
}
