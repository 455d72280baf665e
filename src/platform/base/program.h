#pragma once

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <cstdlib>

namespace lumora {

// The end of every `main` (include this nowhere else: it is slow to compile). Reads the options
// declared on `app` and gives the exit status of `run`. A bad option or an exception becomes one
// line on standard error and a failure.
template <class Run>
int RunProgram(CLI::App& app, int argc, char** argv, Run run) {
  try {
    app.parse(argc, argv);
    return run();
  } catch (const CLI::Success& help) {
    return app.exit(help);
  } catch (const std::exception& error) {
    fmt::print(stderr, "{}: {}\n", app.get_name(), error.what());
    return EXIT_FAILURE;
  }
}

}  // namespace lumora
