// vorelith-dispatch: speaks the command contract over standard input and output, one JSON line each way
// (tools/request_line.hpp). With --commands it prints the name of every command instead, one a line.

#include <iostream>
#include <string>
#include <string_view>

#include "lib/commands.hpp"
#include "tools/request_line.hpp"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  if (argc == 2 && std::string_view(argv[1]) == "--commands") {
    for (const vorelith::CommandEntry& entry : vorelith::command_table()) std::cout << entry.name << "\n";
    return 0;
  }
  std::string line;
  while (std::getline(std::cin, line)) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    std::cout << vorelith::answer_request_line(line) << "\n";
    std::cout.flush();
  }
  return 0;
}
