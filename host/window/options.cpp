#include "host/window/options.h"

#include <array>
#include <charconv>

#include "NolSchedCtls/base/error.h"

namespace NolSchedCtls {

const char* const editorUsage =
    "nolsched-editor lists schedule entries and edits them.\n"
    "\n"
    "nolsched-editor [--db DB] [--now YYYY-MM-DDTHH:MM] [--dark] [--screenshots DIR] [ID]\n"
    "  --db DB             a file, made at first use (nolsched.db where left out), or\n"
    "                      postgresql://user:password@host:port/name\n"
    "  --now TIME          sets the clock\n"
    "  --dark              light text on a dark ground\n"
    "  --screenshots DIR   writes pictures of all pages and leaves; needs no display\n"
    "  ID                  opens this entry at once\n";

namespace {

struct Option {
    std::string_view name;
    bool takesText;
    void (*take)(EditorOptions&, const std::string& text);
};

void TakeTime(EditorOptions& options, const std::string& text) {
    options.now = [now = ParseIso(text)] { return now; };
}

constexpr std::array knownOptions = {
    Option{"--db", true, [](EditorOptions& o, const std::string& text) { o.address = text; }},
    Option{"--now", true, TakeTime},
    Option{"--screenshots", true,
           [](EditorOptions& o, const std::string& text) { o.screenshots = QString::fromStdString(text); }},
    Option{"--dark", false, [](EditorOptions& o, const std::string&) { o.isDark = true; }},
    Option{"--help", false, [](EditorOptions& o, const std::string&) { o.wantsHelp = true; }},
    Option{"--version", false, [](EditorOptions& o, const std::string&) { o.wantsVersion = true; }},
};

const Option& OptionNamed(std::string_view name) {
    for (const Option& option : knownOptions)
        if (option.name == name) return option;
    throw NolSchedError("There is no option " + Quoted(name) + "; see nolsched-editor --help.");
}

std::int32_t ReadId(const std::string& text) {
    std::int32_t id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (error != std::errc() || end != text.data() + text.size())
        throw NolSchedError("nolsched-editor takes the id of an entry, not " + Quoted(text) + ".");
    return id;
}

}  // namespace

EditorOptions ReadOptions(const std::vector<std::string>& arguments) {
    EditorOptions options;
    for (std::size_t next = 0; next < arguments.size(); ++next) {
        const std::string& argument = arguments[next];
        if (!argument.starts_with("--")) {
            options.id = ReadId(argument);
            continue;
        }
        const std::size_t sign = argument.find('=');
        const Option& option = OptionNamed(argument.substr(0, sign));
        const bool hasText = sign != std::string::npos;
        if (hasText && !option.takesText) throw NolSchedError("The option " + argument + " takes no text.");
        if (option.takesText && !hasText && ++next == arguments.size())
            throw NolSchedError("The option " + argument + " lacks its text.");
        option.take(options, hasText ? argument.substr(sign + 1) : option.takesText ? arguments[next] : "");
    }
    return options;
}

}  // namespace NolSchedCtls
