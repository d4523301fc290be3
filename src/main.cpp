/*
 * Runs the shell inside `run_as_main`, with automation on only when the first argument is exactly
 * `--automation`.
 */
#include <string_view>

#include "lib/application.h"
#include "shell/shell.h"

int main(int argc, char** argv) {
  const bool automation = argc > 1 && std::string_view(argv[1]) == "--automation";
  return grove::run_as_main([&] { grove::run({.automation = automation}); });
}
