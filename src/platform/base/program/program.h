#pragma once

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

namespace CLI {
class App;
class Option;
class Validator;
}  // namespace CLI

namespace lumora {

// The options of a program's `main`, read by CLI11. Declaring and reading them generates much code,
// which is compiled once here instead of in every program; the checks are CLI11's own validators
// (<CLI/Validators.hpp>), and a function that refuses a value throws CLI::ValidationError
// (<CLI/Error.hpp>).
class CommandLine {
 public:
  // A declared option, for the further settings of CLI::Option of the same names.
  class Option {
   public:
    explicit Option(CLI::Option& option) : m_option(&option) {}

    Option& OptionText(const std::string& text);
    Option& TypeName(const std::string& name);
    Option& Required();
    Option& Delimiter(char delimiter);
    Option& Check(const CLI::Validator& validator);
    Option& Transform(const CLI::Validator& validator);
    Option& Needs(Option other);
    Option& CaptureDefaultString();

   private:
    CLI::Option* m_option;
  };

  CommandLine(const std::string& description, const std::string& name);
  CommandLine(const CommandLine&) = delete;
  ~CommandLine();

  // Given for std::string, int, std::optional<int>, uint64_t, double and std::pair<int, int>; an
  // enumeration is read as its underlying type, as CLI11 reads it.
  template <class T>
  Option Add(const std::string& name, T& value, const std::string& description = "");
  template <class T>
    requires std::is_enum_v<T>
  Option Add(const std::string& name, T& value, const std::string& description = "") {
    using Underlying = std::underlying_type_t<T>;
    return AddFunction<Underlying>(
               name, [&value](const Underlying& number) { value = static_cast<T>(number); },
               description)
        .TypeName("ENUM");  // As CLI11 names an enumeration in its messages.
  }
  // Given for std::string, int and std::pair<int, int>.
  template <class T>
  Option AddFunction(const std::string& name, std::function<void(const T&)> use,
                     const std::string& description = "");
  Option AddFlag(const std::string& name, bool& value, const std::string& description);

  // The end of every `main`. Reads the options and gives the exit status of `run`. `--help` prints
  // the help; a bad option, or an exception from `run`, becomes one line on standard error, the
  // program's name first, and the status `usageError` or EXIT_FAILURE.
  int Run(int argc, char** argv, const std::function<int()>& run, int usageError = EXIT_FAILURE);

 private:
  std::unique_ptr<CLI::App> m_app;
};

}  // namespace lumora
