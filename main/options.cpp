#include "main/options.h"

#include <optional>

namespace graphcomp {
namespace {

constexpr std::string_view kFormatOption = "--format";

std::optional<ReportFormat> FormatNamed(std::string_view name) {
  if (name == "text") return ReportFormat::kText;
  if (name == "json") return ReportFormat::kJson;
  if (name == "dot") return ReportFormat::kDot;
  if (name == "census") return ReportFormat::kCensus;
  return std::nullopt;
}

ParsedOptions Refused(std::string error) { return {.options = {}, .error = std::move(error)}; }

std::string Unexpected(std::string_view argument) {
  return "unexpected argument '" + std::string(argument) + "'";
}

}  // namespace

ParsedOptions ParseOptions(std::span<const std::string_view> arguments) {
  ParsedOptions parsed;
  Options& options = parsed.options;
  if (arguments.size() == 1 && arguments[0] == "--help") {
    options.action = Action::kHelp;
    return parsed;
  }
  if (arguments.size() == 1 && arguments[0] == "--version") {
    options.action = Action::kVersion;
    return parsed;
  }
  if (!arguments.empty() && (arguments[0] == "--help" || arguments[0] == "--version")) {
    return Refused(Unexpected(arguments[1]));
  }

  bool formatGiven = false;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    const bool isOption = !optionsEnded && argument.size() > 1 && argument.front() == '-';
    if (!isOption) {
      options.files.emplace_back(argument);
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "--report") {
      options.action = Action::kReport;
    } else if (argument == kFormatOption || argument.starts_with("--format=")) {
      std::string_view name;
      if (argument.size() > kFormatOption.size()) {
        name = argument.substr(kFormatOption.size() + 1);
      } else if (i + 1 < arguments.size()) {
        name = arguments[++i];
      } else {
        return Refused("option '--format' needs a format: text, json or dot");
      }
      const auto format = FormatNamed(name);
      if (!format)
        return Refused("unknown format '" + std::string(name) + "', want text, json or dot");
      options.format = *format;
      formatGiven = true;
    } else if (argument == "--help" || argument == "--version") {
      return Refused(Unexpected(argument));
    } else {
      return Refused("unknown option '" + std::string(argument) + "'");
    }
  }
  if (formatGiven && options.action != Action::kReport) {
    return Refused("option '--format' needs '--report'");
  }
  if (options.action == Action::kInteractive && options.files.size() > 1) {
    return Refused(Unexpected(options.files[1]) + ": the program on the terminal takes one file");
  }
  return parsed;
}

}  // namespace graphcomp
