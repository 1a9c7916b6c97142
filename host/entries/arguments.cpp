#include "host/entries/arguments.h"

#include <utf8.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <set>

#include "NolSchedCtls/base/text.h"
#include "host/entries/process.h"

namespace NolSchedCtls {

namespace {

// How many letters have to be put in, taken out, changed or swapped with their neighbour to make one of the
// other.
std::size_t Distance(std::string_view one, std::string_view other) {
    std::vector<std::vector<std::size_t>> table(one.size() + 1, std::vector<std::size_t>(other.size() + 1));
    for (std::size_t i = 0; i <= one.size(); ++i)
        for (std::size_t j = 0; j <= other.size(); ++j) {
            auto& least = table[i][j] = std::max(i, j);
            if (i == 0 || j == 0) continue;
            const std::size_t changed = one[i - 1] == other[j - 1] ? 0 : 1;
            least = std::min({table[i - 1][j] + 1, table[i][j - 1] + 1, table[i - 1][j - 1] + changed});
            if (i > 1 && j > 1 && one[i - 1] == other[j - 2] && one[i - 2] == other[j - 1])
                least = std::min(least, table[i - 2][j - 2] + 1);
        }
    return table[one.size()][other.size()];
}

std::string InSmallLetters(std::string text) {
    for (char& letter : text)
        if (letter >= 'A' && letter <= 'Z') letter = static_cast<char>(letter - 'A' + 'a');
    return text;
}

// "; did you mean --db?" where one of the names is near, else "; there are ...".
std::string Offered(const std::string& word, const std::vector<std::string>& names) {
    if (const auto nearest = NearestOf(word, names)) return "; did you mean " + *nearest + "?";
    return "; there are " + Joined(names) + ".";
}

// The command that the line has chosen, under all others; the host itself for none.
const CLI::App& ChosenOf(const CLI::App& app) {
    const auto chosen = app.get_subcommands();
    return chosen.empty() ? app : ChosenOf(*chosen.front());
}

std::string PathOf(const CLI::App& app) {
    const bool isNested = app.get_parent() != nullptr && app.get_parent()->get_parent() != nullptr;
    return (isNested ? PathOf(*app.get_parent()) + ' ' : "") + app.get_name();
}

std::vector<std::string> CommandsOf(const CLI::App& app) {
    std::vector<std::string> names;
    for (const auto* command : app.get_subcommands({})) names.push_back(command->get_name());
    return names;
}

const CLI::App* OwnerOf(const CLI::App& app, const std::string& option) {
    if (app.get_option_no_throw(option) != nullptr) return &app;
    for (const auto* command : app.get_subcommands({}))
        if (const auto* owner = OwnerOf(*command, option)) return owner;
    return nullptr;
}

// Those of the command and of the host.
std::vector<std::string> OptionsOf(const CLI::App& app, const CLI::App& chosen) {
    std::set<std::string> names;
    for (const auto* holder : {&app, &chosen})
        for (const auto* option : holder->get_options())
            if (option->nonpositional()) names.insert(option->get_name());
    return {names.begin(), names.end()};
}

std::string Told(const std::string& argument) { return Quoted(WithoutPassword(argument)); }

[[noreturn]] void RefuseOption(const CLI::App& app, const std::string& option) {
    if (const auto* owner = OwnerOf(app, option))
        throw UsageError("The option " + option + " belongs to " + PathOf(*owner) + " and stands after it.");
    throw UsageError("There is no option " + Told(option) +
                     (option.starts_with("--") ? Offered(option, OptionsOf(app, ChosenOf(app)))
                                               : "; a text that begins with \"-\" stands after \"--\"."));
}

[[noreturn]] void RefuseWord(const CLI::App& chosen, const std::string& word) {
    const auto commands = CommandsOf(chosen);
    if (commands.empty()) throw UsageError(PathOf(chosen) + " does not take " + Told(word) + ".");
    const std::string above = chosen.get_parent() == nullptr ? "" : PathOf(chosen) + ' ';
    throw UsageError("There is no command " + Quoted(above + WithoutPassword(word)) +
                     Offered(word, commands));
}

void RefuseExtras(const CLI::App& app) {
    for (const std::string& extra : app.remaining(true)) {
        if (extra == "--") continue;
        if (extra.starts_with("-")) RefuseOption(app, extra.substr(0, extra.find('=')));
        RefuseWord(ChosenOf(app), extra);
    }
}

void RefuseGaps(const CLI::App& chosen) {
    const auto isLacking = [](const CLI::Option* place) { return place->get_required() && place->empty(); };
    const auto nameOf = [](const CLI::Option* place) { return place->get_name(true); };
    if (const auto lacking = chosen.get_options(isLacking); !lacking.empty())
        throw UsageError(PathOf(chosen) + " lacks " + Joined(lacking, nameOf, " and ") + ".");
    throw UsageError("A command is missing; there are " + Joined(CommandsOf(chosen)) + " (see " +
                     chosen.get_name() + " --help).");
}

bool TakesText(const CLI::App& app, const std::string& option) {
    const CLI::App* const owner = OwnerOf(app, option);
    return owner != nullptr && owner->get_option_no_throw(option)->get_items_expected_max() > 0;
}

DateTime ReadNow(const std::string& text) {
    const DateTime now =
        Explained<UsageError>([&] { return ParseIso(text); }, [] { return std::string("--now: "); });
    if (now == 0)
        throw UsageError("--now: " + text + " stands for \"no date\" and can be no time of the clock.");
    return now;
}

Region ReadRegion(const std::string& text) {
    if (const auto region = RegionNamed(text)) return *region;
    throw UsageError("--region takes us, eu or iso, not " + Quoted(text) + ".");
}

// Which of the arguments may be options, rather than the text of one or a text after "--".
std::vector<bool> OptionPlaces(const CLI::App& app, const std::vector<std::string>& given) {
    std::vector<bool> places;
    bool isText = false;
    bool isEnded = false;
    for (const auto& argument : given) {
        places.push_back(!isText && !isEnded);
        isEnded = isEnded || (!isText && argument == "--");
        isText = places.back() && argument.starts_with("--") && TakesText(app, argument);
    }
    return places;
}

// An address that stands anywhere else is a slip, and what is told of it might show its password.
void RefuseStrayAddress(const std::vector<std::string>& given, const std::vector<bool>& places) {
    for (std::size_t i = 0; i < given.size(); ++i) {
        const std::string& argument = given[i];
        const bool isOfStore =
            argument.starts_with("--db=") || (i > 0 && places[i - 1] && given[i - 1] == "--db");
        const std::size_t text = argument.find("://") < argument.find('=') ? 0 : argument.find('=') + 1;
        const std::string told = WithoutPassword(argument.substr(text));
        if (!isOfStore && told.find("://") != std::string::npos && told != argument.substr(text))
            throw UsageError("The address " + Quoted(told) + " of a store stands after --db.");
    }
}

// From the last to the first, as the parser takes them, and none with its text left out after "=": the
// parser would take the next argument for it. A "++" among them would end a command without a word.
std::vector<std::string> Reversed(const CLI::App& app, const std::vector<std::string>& given) {
    std::vector<std::string> reversed;
    const std::vector<bool> places = OptionPlaces(app, given);
    RefuseStrayAddress(given, places);
    for (std::size_t i = 0; i < given.size(); ++i) {
        const std::string& argument = given[i];
        if (!utf8::is_valid(argument))
            throw UsageError("The argument " + Told(argument) + " is not valid UTF-8.");
        const std::string name = argument.substr(0, argument.find('='));
        const bool isEmptied = places[i] && argument.starts_with("--") && argument == name + '=' &&
                               OwnerOf(app, name) != nullptr;
        if (isEmptied && !TakesText(app, name)) throw UsageError("The option " + name + " takes no text.");
        if (places[i] && argument == "++") throw UsageError("The text \"++\" stands after \"--\".");
        reversed.push_back(isEmptied ? name : argument);
        if (isEmptied) reversed.emplace_back();
    }
    std::ranges::reverse(reversed);
    return reversed;
}

std::int32_t ReadId(const CLI::App& app, const std::string& text, const char* orElse = "") {
    const auto id = ParseWhole(text);
    if (!id)
        throw UsageError(PathOf(app) + " takes the id of an entry" + orElse + ", not " + Told(text) + ".");
    return *id;
}

}  // namespace

namespace {

std::string DigitsOf(std::string text) {
    std::erase_if(text, [](char letter) { return letter < '0' || letter > '9'; });
    return text;
}

}  // namespace

// A third of the letters may differ, no digits, and capitals do not count.
std::optional<std::string> NearestOf(const std::string& word, const std::vector<std::string>& names) {
    const auto distanceTo = [small = InSmallLetters(word)](const std::string& name) {
        return Distance(small, InSmallLetters(name));
    };
    if (names.empty()) return {};
    const std::string nearest = std::ranges::min(names, {}, distanceTo);
    if (distanceTo(nearest) * 3 > std::max(word.size(), nearest.size()) ||
        DigitsOf(nearest) != DigitsOf(word))
        return {};
    return nearest;
}

std::unique_ptr<CLI::App> MakeApp(const std::string& name, const std::string& description,
                                  HostArguments& arguments) {
    auto app = std::make_unique<CLI::App>(description, name);
    app->fallthrough()->allow_extras();
    app->option_defaults()->take_last()->disable_flag_override();
    app->get_formatter()->column_width(22);
    app->get_formatter()->label("SUBCOMMAND", "COMMAND");
    app->get_formatter()->label("Positionals", "Arguments");
    app->get_formatter()->label("REQUIRED", "");
    app->set_help_flag("-h,--help", "Tells this");
    app->set_version_flag("-V,--version", name + " " NOLSCHED_VERSION, "Tells the version");
    app->add_option("--db", arguments.address,
                    "The store: a file, or\npostgresql://user:password@host:port/name\n"
                    "(where left out NOLSCHED_DB of the environment, else\nnolsched.db)")
        ->option_text("DB")
        ->envname("NOLSCHED_DB");
    app->add_option_function<std::string>(
           "--now",
           [&arguments](const std::string& text) { arguments.now = [now = ReadNow(text)] { return now; }; },
           "Sets the clock: YYYY-MM-DDTHH:MM")
        ->type_name("TIME");
    app->add_option_function<std::string>(
           "--region", [&arguments](const std::string& text) { arguments.region = ReadRegion(text); },
           "Dates as 12/24/2026 and weeks from Sunday, or as\n24/12/2026 or 2026/12/24 and weeks from "
           "Monday\n(where left out as LC_TIME of the environment tells)")
        ->type_name("us|eu|iso");
    return app;
}

CLI::Option* AddId(CLI::App& app, std::optional<std::int32_t>& id, const std::string& description) {
    const auto take = [&app, &id](const std::string& text) { id = ReadId(app, text); };
    return app.add_option_function<std::string>("ID", take, description)->type_name("");
}

void AddIds(CLI::App& app, std::vector<std::int32_t>& ids, std::vector<std::string>* words) {
    const auto takeOne = [&app, &ids, words](const std::string& text) {
        if (words != nullptr && text.find('=') != std::string::npos) return words->push_back(text);
        const std::int32_t id = ReadId(app, text, words == nullptr ? "" : " or WORD=TEXT");
        if (std::ranges::find(ids, id) == ids.end()) ids.push_back(id);
    };
    const auto take = [takeOne](const std::vector<std::string>& texts) {
        std::ranges::for_each(texts, takeOne);
    };
    const bool takesWords = words != nullptr;
    app.add_option_function<std::vector<std::string>>(
           takesWords ? "ID or WORD=TEXT" : "ID", take,
           takesWords ? "The entries' ids, and what they are to be" : "The entries' ids")
        ->type_name("")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
}

bool GivesOption(const CLI::App& app, const std::vector<std::string>& given, std::string_view option) {
    const std::vector<bool> places = OptionPlaces(app, given);
    for (std::size_t i = 0; i < given.size(); ++i)
        if (places[i] && given[i] == option) return true;
    return false;
}

void ReadArguments(CLI::App& app, const std::vector<std::string>& given, HostArguments& arguments) {
    try {
        app.parse(Reversed(app, given));
    } catch (const CLI::CallForHelp&) {
        arguments.answer = app.help();
    } catch (const CLI::CallForVersion& version) {
        arguments.answer = std::string(version.what()) + '\n';
    } catch (const CLI::RequiredError&) {
        RefuseExtras(app);
        RefuseGaps(ChosenOf(app));
    } catch (const CLI::ArgumentMismatch& error) {
        // Its text alone names the option: "--db: 1 required DB missing", "json was given a ...".
        const std::string text = error.what();
        const std::string option = text.substr(0, text.find_first_of(": "));
        throw UsageError(option.starts_with("--") ? "The option " + option + " lacks its text."
                                                  : "The option --" + option + " takes no text.");
    }
    RefuseExtras(app);
    arguments.command = PathOf(ChosenOf(app));
}

}  // namespace NolSchedCtls
