/*
 * Parses the command line and runs the program; a bad command line prints its error and the usage,
 * and exits with 2.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/options.hpp"
#include "app/program.hpp"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::ParseResult parsed = app::parse_options(args);
  if (!parsed.error.empty()) {
    std::cerr << "taxishift: " << parsed.error << "\n" << app::usage();
    return 2;
  }
  return app::run_program(parsed.options);
}
