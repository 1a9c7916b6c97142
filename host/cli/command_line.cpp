#include "host/cli/command_line.h"

#include <QUtf8StringView>
#include <algorithm>
#include <array>

#include "host/cli/acts.h"

namespace NolSchedCtls {

const char* const usageText =
    "nolsched edits schedule entries by scripts.\n"
    "\n"
    "nolsched [--db DB] [--json] [--now YYYY-MM-DDTHH:MM] COMMAND\n"
    "  list                                 every entry\n"
    "  show ID                              the record's fields, then its override rows\n"
    "  new [--immediate] [--name NAME] [--group GROUP] [SCRIPT]\n"
    "  edit ID [SCRIPT]\n"
    "  duplicate ID                         saves a copy under a new id\n"
    "  delete ID\n"
    "  documents [add TYPE NAME | delete TYPE NAME]     TYPE: group or scenario\n"
    "\n"
    "DB is a file, made at first use (nolsched.db where left out), or "
    "postgresql://user:password@host:port/name.\n"
    "SCRIPT is a file or - for standard input, one command a line, # begins a comment:\n"
    "  click TAB.FIELD          type TAB.FIELD TEXT     look [TAB]     valid\n"
    "  pick TAB.FIELD TEXT      paste TAB.FIELD TEXT    record         save\n"
    "  date TAB.FIELD DATE      time TAB.FIELD HH:MM    changed\n"
    "Exit status: 0 done, 1 refused by a tab, 2 a wrong command or script line, 3 the store failed.\n";

namespace {

struct Option {
    std::string_view name;
    bool takesText;
    std::string_view command;  // empty: any
};

constexpr std::array knownOptions = {
    Option{"--db", true, ""},      Option{"--json", false, ""},    Option{"--now", true, ""},
    Option{"--help", false, ""},   Option{"--version", false, ""}, Option{"--immediate", false, "new"},
    Option{"--name", true, "new"}, Option{"--group", true, "new"},
};

const Option& OptionNamed(std::string_view name) {
    for (const auto& option : knownOptions)
        if (option.name == name) return option;
    std::string names;
    for (const auto& option : knownOptions) names += (names.empty() ? "" : ", ") + std::string(option.name);
    throw UsageError("There is no option " + Quoted(name) + "; there are " + names + ".");
}

void RefuseForeignOptions(const CommandLine& line) {
    const std::string command = line.words.empty() ? "" : line.words.front();
    for (const auto& [name, text] : line.options) {
        const Option& option = OptionNamed(name);
        if (!option.command.empty() && option.command != command)
            throw UsageError("The option " + name + " goes with " + std::string(option.command) + " alone.");
    }
}

// Takes one option, and its text where it has one, off the arguments.
void TakeOption(const std::vector<std::string>& arguments, std::size_t& next, CommandLine& line) {
    const std::string& argument = arguments[next];
    const std::size_t sign = argument.find('=');
    const Option& option = OptionNamed(argument.substr(0, sign));
    const bool hasText = sign != std::string::npos;
    if (hasText && !option.takesText)
        throw UsageError("The option " + std::string(option.name) + " takes no text.");
    std::string text = hasText ? argument.substr(sign + 1) : "";
    if (option.takesText && !hasText) {
        if (++next == arguments.size()) throw UsageError("The option " + argument + " lacks its text.");
        text = arguments[next];
    }
    line.options.insert_or_assign(std::string(option.name), text);
}

}  // namespace

std::string CommandLine::Text(std::string_view option, const std::string& fallback) const {
    const auto found = options.find(option);
    return found == options.end() ? fallback : found->second;
}

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    for (std::size_t next = 0; next < arguments.size(); ++next) {
        const std::string& argument = arguments[next];
        if (!QUtf8StringView(argument.data(), static_cast<qsizetype>(argument.size())).isValidUtf8())
            throw UsageError("The argument " + Quoted(argument) + " is not valid UTF-8.");
        if (argument.starts_with("--"))
            TakeOption(arguments, next, line);
        else
            line.words.push_back(argument);
    }
    RefuseForeignOptions(line);
    return line;
}

}  // namespace NolSchedCtls
