/*
 * Program entry: hands all control to vorelith::run.
 */
#include "shell/run.hpp"

int main() { vorelith::run(); }
