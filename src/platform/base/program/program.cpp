#include "platform/base/program/program.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <cstdint>
#include <optional>
#include <utility>

namespace lumora {

using Option = CommandLine::Option;

Option& Option::OptionText(const std::string& text) {
  m_option->option_text(text);
  return *this;
}

Option& Option::TypeName(const std::string& name) {
  m_option->type_name(name);
  return *this;
}

Option& Option::Required() {
  m_option->required();
  return *this;
}

Option& Option::Delimiter(char delimiter) {
  m_option->delimiter(delimiter);
  return *this;
}

Option& Option::Check(const CLI::Validator& validator) {
  m_option->check(validator);
  return *this;
}

Option& Option::Transform(const CLI::Validator& validator) {
  m_option->transform(validator);
  return *this;
}

Option& Option::Needs(Option other) {
  m_option->needs(other.m_option);
  return *this;
}

Option& Option::CaptureDefaultString() {
  m_option->capture_default_str();
  return *this;
}

CommandLine::CommandLine(const std::string& description, const std::string& name)
    : m_app(std::make_unique<CLI::App>(description, name)) {}

CommandLine::~CommandLine() = default;

template <class T>
Option CommandLine::Add(const std::string& name, T& value, const std::string& description) {
  return Option(*m_app->add_option(name, value, description));
}

template <class T>
Option CommandLine::AddFunction(const std::string& name, std::function<void(const T&)> use,
                                const std::string& description) {
  return Option(*m_app->add_option_function<T>(name, std::move(use), description));
}

Option CommandLine::AddFlag(const std::string& name, bool& value, const std::string& description) {
  return Option(*m_app->add_flag(name, value, description));
}

int CommandLine::Run(int argc, char** argv, const std::function<int()>& run, int usageError) {
  try {
    m_app->parse(argc, argv);
    return run();
  } catch (const CLI::Success& help) {
    return m_app->exit(help);
  } catch (const CLI::ParseError& error) {
    fmt::print(stderr, "{}: {}\n", m_app->get_name(), error.what());
    return usageError;
  } catch (const std::exception& error) {
    fmt::print(stderr, "{}: {}\n", m_app->get_name(), error.what());
    return EXIT_FAILURE;
  }
}

template Option CommandLine::Add(const std::string&, std::string&, const std::string&);
template Option CommandLine::Add(const std::string&, int&, const std::string&);
template Option CommandLine::Add(const std::string&, std::optional<int>&, const std::string&);
template Option CommandLine::Add(const std::string&, uint64_t&, const std::string&);
template Option CommandLine::Add(const std::string&, double&, const std::string&);
template Option CommandLine::Add(const std::string&, std::pair<int, int>&, const std::string&);
template Option CommandLine::AddFunction(const std::string&,
                                         std::function<void(const std::string&)>,
                                         const std::string&);
template Option CommandLine::AddFunction(const std::string&, std::function<void(const int&)>,
                                         const std::string&);
template Option CommandLine::AddFunction(const std::string&,
                                         std::function<void(const std::pair<int, int>&)>,
                                         const std::string&);

}  // namespace lumora
