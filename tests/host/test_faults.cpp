// What may go wrong between a user and a store: nothing is lost, and nothing is told that should not be.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "NolSchedCtls/base/text.h"
#include "NolSchedCtls/records/sql.h"
#include "NolSchedCtls/toolkit/check_box.h"
#include "NolSchedCtls/toolkit/text_box.h"
#include "host/entries/entry_session.h"
#include "host/entries/entry_watch.h"
#include "host/entries/process.h"
#include "tests/host/run.h"
#include "tests/host/store.h"

namespace NolSchedCtls::Testing {

using namespace std::string_literals;

namespace {

constexpr const char* endConnections =
    "SELECT pg_terminate_backend(pid, 10000) FROM pg_stat_activity WHERE datname = current_database() AND "
    "pid <> pg_backend_pid()";

// Waits until the watch tells of something.
std::string Heard(EntryWatch& watch) {
    std::string told;
    const auto tell = [&told](const std::vector<EntryChange>& changes) {
        for (const auto& [id, isDeleted] : changes)
            told += (isDeleted ? "deleted " : "saved ") + std::to_string(id) + ';';
    };
    for (int i = 0; i < 500 && told.empty(); ++i, usleep(10'000)) watch.Look(tell);
    watch.Look(tell);
    return told;
}

// Else a save has nothing to write.
void Differ(EntrySession& session) { session.Record().SubFolderName += 'x'; }

class Sessions : public testing::Test {
  protected:
    static void OverrideHom(EntrySession& session, const std::string& duration) {
        auto& hom = *session.FindPage("hom")->tab;
        hom.Field<CheckBox>("chkOverride").SetValue(1);
        hom.Field<TextBox>("txtDuration").Paste(duration);
    }

    // "saved", or what the save throws.
    std::string Save(EntrySession& session) {
        const auto& record = session.Record();
        const auto state = [&] { return std::tuple(store.Dump(), record.Id, record.IsNew); };
        const auto before = state();
        try {
            session.Save();
            return "saved";
        } catch (const NolSchedError& error) {
            if (const auto* failure = dynamic_cast<const StoreError*>(&error)) kind = failure->kind;
            EXPECT_TRUE(kind == StoreError::Kind::Unknown || state() == before) << error.what();
            return error.what();
        }
    }

    std::string SaveChanged(EntrySession& session) {
        Differ(session);
        return Save(session);
    }

    // What a save tells if the server ends the connection just before each statement that begins so.
    std::string SaveWithoutServerAt(std::string_view beginning) {
        const ScopedConnection fault = workspace.Store().Statement.Connect([&](std::string_view text) {
            if (text.starts_with(beginning)) store.Sql(endConnections);
        });
        return SaveChanged(entry);
    }

    // Lets the first statement of a save fail, then the second and so on until a save goes through.
    std::string FailEachStatement(EntrySession& session) {
        std::string trace;
        for (int failing = 1; failing < 14 && !trace.ends_with("saved"); ++failing) {
            int statements = 0;
            const ScopedConnection fault = workspace.Store().Statement.Connect([&](std::string_view text) {
                if (++statements == failing) throw StoreError(std::string(text.substr(0, 6)) + ", ");
            });
            trace += Save(session);
        }
        return trace;
    }

    Sessions() {
        entry.Load();
        OverrideHom(entry, "30");
        entry.Save();
    }

    TemporaryStore store;
    Workspace workspace{{store.Address(), "tester", [](const Message&) {}, [] { return 46083.0; }}};
    EntrySession entry{workspace, EntrySession::NewEntry{false, 1, "Nightly"}};
    StoreError::Kind kind = StoreError::Kind::Other;  // of the last failure
};

using OpenedEntry = Sessions;

TEST_F(Sessions, AFailingStatementLeavesStoreAndRecordAsTheyWere) {
    EntrySession fresh(workspace, EntrySession::NewEntry{false, 1, "Fresh"});
    fresh.Load();
    OverrideHom(fresh, "60");
    OverrideHom(entry, "90");
    const std::string begin(workspace.Store().BeginStatement(Access::Write).substr(0, 6));
    const std::string tell = TemporaryStore::IsServer() ? ", NOTIFY" : "";
    EXPECT_EQ(FailEachStatement(fresh),
              "SELECT, " + begin + ", INSERT" + tell + ", INSERT, SELECT, COMMIT, saved");
    EXPECT_EQ(FailEachStatement(entry), "SELECT, " + begin + ", SELECT, UPDATE" + tell +
                                            ", DELETE, INSERT, SELECT, SELECT, COMMIT, saved");
    EXPECT_EQ(store.Sql("SELECT Duration FROM NOL_Override ORDER BY 1"), "60\n90\n");
}

TEST_F(Sessions, TheSecondSaverIsToldWhoWasFasterAndKeepsItsInput) {
    EntrySession second(workspace, 1);
    second.Load();
    OverrideHom(second, "90");
    EXPECT_EQ(SaveChanged(entry), "saved");
    EXPECT_EQ(SaveChanged(entry), "saved");  // its own earlier save is no other user's
    EXPECT_EQ(Save(second),
              "The entry \"Nightly\" was saved by tester at 2026-03-02 00:00:00, after it was opened here.");
    EXPECT_EQ(second.FindPage("hom")->tab->Field<TextBox>("txtDuration").Text(), "90");
    workspace.Entries().Delete(1);
    EXPECT_EQ(Save(second), "The entry \"Nightly\" was deleted by another user since it was opened.");
}

TEST_F(Sessions, AnotherThreadHasAConnectionOfItsOwn) {
    int statements = 0;
    const ScopedConnection count =
        workspace.Store().Statement.Connect([&statements](std::string_view) { ++statements; });
    const auto find = [] { EXPECT_EQ(CaddisStore().FindDocument({"Scenario"}, 4)->Name, "Baseline"); };
    std::thread(find).join();
    EXPECT_EQ(statements, 0);
    find();
    EXPECT_EQ(statements, 1);
}

TEST_F(OpenedEntry, AStoreThatTurnsBadAfterTheLoadLosesNothing) {
    entry.Record().SubFolderName = std::string(200'000, 'x');
    if (TemporaryStore::IsServer()) {
        const std::string name = workspace.Store().Name();
        EXPECT_EQ(SaveWithoutServerAt("SELECT Id"), "saved");
        EXPECT_EQ(SaveWithoutServerAt("BEGIN"), "saved");
        EXPECT_EQ(SaveWithoutServerAt("UPDATE"),
                  name + ": FATAL: terminating connection due to administrator command");
        EXPECT_EQ(SaveWithoutServerAt("COMMIT"),
                  name + ": the connection broke; the transaction was rolled back.");
        EXPECT_EQ(kind, StoreError::Kind::Connection);
        store.Sql(
            "CREATE FUNCTION leave() RETURNS trigger LANGUAGE plpgsql AS "
            "'BEGIN PERFORM pg_terminate_backend(pg_backend_pid()); RETURN NULL; END'; "
            "CREATE CONSTRAINT TRIGGER T AFTER UPDATE ON NOL_Schedule DEFERRABLE INITIALLY DEFERRED FOR EACH "
            "ROW EXECUTE FUNCTION leave()");
        EXPECT_EQ(SaveChanged(entry), name + ": the connection broke at the commit; nothing was saved.");
        store.Sql("DROP TRIGGER T ON NOL_Schedule");
        EXPECT_EQ(Save(entry), "saved");
        return;
    }
    workspace.Store().Execute("PRAGMA max_page_count = 1");  // a full disk
    EXPECT_EQ(Save(entry), store.Address() + ": database or disk is full");
    EXPECT_EQ(kind, StoreError::Kind::Full);
    workspace.Store().Execute("PRAGMA max_page_count = 1000000");
    EXPECT_EQ(Save(entry), "saved");
    chmod(store.Address().c_str(), 0444);
    const auto user = geteuid();
    ASSERT_EQ(seteuid(user == 0 ? 65534 : user), 0);  // root may write where it must not
    const std::string told = RunCommandLine(store.Address(), {"edit", "1"}, "save\n");
    ASSERT_EQ(seteuid(user), 0);
    EXPECT_EQ(told, "! failure: t.db: attempt to write a readonly database\n[status 3]\n");
}

TEST_F(OpenedEntry, ASaveKeepsWhatOtherProgramsHaveNotedInTheRow) {
    EXPECT_EQ(store.Sql("UPDATE NOL_Schedule SET NextRunDate = '2026-05-01 22:30:00', SubFolderName = 'x'"),
              "");
    entry.Record().EditorName = "Renamed";
    EXPECT_EQ(Save(entry), "saved");
    EXPECT_EQ(store.Sql("SELECT EditorName, NextRunDate, SubFolderName, Version FROM NOL_Schedule"),
              "Renamed|2026-05-01 22:30:00|x|2\n");
}

TEST_F(OpenedEntry, AWatchMissesNothing) {
    const auto other = OpenDatabase(store.Address());
    EntryWatch watch(*other);
    EXPECT_EQ(Heard(watch), "saved 1;");
    SaveChanged(entry);
    const auto refuse = [](const auto&) { throw NolSchedError("refused"); };
    EXPECT_THROW(for (int i = 0; i < 500; ++i, usleep(10'000)) watch.Look(refuse), NolSchedError);
    EXPECT_EQ(Heard(watch), "saved 1;") << "to a listener that has failed, again";
    store.Sql(endConnections);
    SaveChanged(entry);
    EXPECT_EQ(Heard(watch), "saved 1;");
    workspace.Entries().Delete(1);
    store.Sql(endConnections);
    EXPECT_EQ(Heard(watch), "deleted 1;");
    if (TemporaryStore::IsServer()) return;
    std::filesystem::remove(store.Address());
    EXPECT_THROW(watch.Look(refuse), StoreError) << "the file is gone";
}

TEST_F(OpenedEntry, ASaveThatWaitsCanBeGivenUp) {
    int asked = 0;
    workspace.Store().onWait = [&asked](auto) { return ++asked < 3; };
    {
        const auto other = OpenDatabase(store.Address());
        const Transaction lock(*other);
        if (TemporaryStore::IsServer()) other->Execute("LOCK TABLE NOL_Schedule IN EXCLUSIVE MODE");
        EXPECT_EQ(Save(entry),
                  workspace.Store().Name() + (TemporaryStore::IsServer()
                                                  ? ": ERROR: canceling statement due to user request"
                                                  : ": database is locked"));
        EXPECT_EQ(kind, StoreError::Kind::Busy);
        EXPECT_EQ(asked, 3);
    }
    EXPECT_EQ(Save(entry), "saved");
}

TEST_F(OpenedEntry, HostileTextsComeBackEqualOrAreRefused) {
    CNolOverride item;
    const auto roundTrip = [&](const std::string& text) {
        entry.Record().EditorName = item.OverrideType = item.ClearLog = text;
        const std::string told = Save(entry);
        MSQL::DeleteNolOverrides(1);
        MSQL::InsertNolOverride(item, 1);
        const auto failure = workspace.TakeFailure();
        if (failure) return told.substr(0, 10) + ", " + failure->substr(0, 10);
        const auto stored = workspace.Entries().Load(1).record;
        const auto& back = *stored->Overrides().begin()->item;
        const bool isEqual = stored->EditorName == text && back.OverrideType == text && back.ClearLog == text;
        return told + (isEqual ? ", equal" : ", differs");
    };
    const std::string kept[] = {"'); DROP TABLE NOL_Override; -- %s ? $1 :name ",
                                "\\ \\' \\\\ \xF0\x9F\x93\xA1 \xC3\xA9 two\nlines\r\n",
                                std::string(1 << 20, '\''), ""};
    for (const auto& text : kept) EXPECT_EQ(roundTrip(text), "saved, equal") << text.substr(0, 40);
    for (const auto& text : {"a\0b"s, "\xFF"s, "\xC3"s, "\xED\xA0\x80"s})
        EXPECT_EQ(roundTrip(text), "The text \", The text \"");
}

TEST(Faults, ABadStoreIsNamedInOneLineAndNothingChanges) {
    // What is done past nolsched to a store with one entry, and what an edit of the entry is then told.
    std::vector<std::pair<const char*, const char*>> cases = {
        {"DROP TABLE NOL_Override", "the table NOL_Override is missing."},
        {"DROP TABLE NOL_Schedule", "the table NOL_Schedule is missing."},
        {"ALTER TABLE NOL_Schedule RENAME Frequency TO Pace", "the rows have no column Frequency."}};
    const std::pair<const char*, const char*> casesOfFiles[] = {
        {"UPDATE NOL_Schedule SET Frequency = 1.5",
         "entry 1: The column Frequency holds \"1.500000\", which is no 32-bit number."},
        {"UPDATE NOL_Schedule SET EditorName = CAST(x'41FF' AS TEXT)",
         "entry 1: The column EditorName holds a text that is not valid UTF-8."},
        {"UPDATE NOL_Document SET Name = CAST(x'41FF' AS TEXT) WHERE Id = 1",
         "a document: The column Name holds a text that is not valid UTF-8."},
        {"UPDATE NOL_Schedule SET FirstDateTime = 'soon'",
         "entry 1: The column FirstDateTime is no date: The text \"soon\" is no date-time of the form "
         "YYYY-MM-DDTHH:MM:SS."},
    };
    if (!TemporaryStore::IsServer())
        cases.insert(cases.end(), std::begin(casesOfFiles), std::end(casesOfFiles));
    for (const auto& [trouble, told] : cases) {
        const TemporaryStore store;
        RunCommandLine(store.Address(), {"new", "--group", "North Cells"}, "click hom.chkOverride\nsave\n");
        EXPECT_EQ(store.Sql(trouble), "");
        const std::string before = store.Dump();
        EXPECT_EQ(RunCommandLine(store.Address(), {"edit", "1"}, "save\n"),
                  std::string("! failure: t.db: ") + told + "\n[status 3]\n");
        EXPECT_EQ(store.Dump(), before) << trouble;
    }
    const TemporaryStore foreign(false);
    foreign.Sql("CREATE TABLE Bills (Amount INTEGER)");
    for (const char* turn : {"first", "second"})
        EXPECT_EQ(
            RunCommandLine(foreign.Address(), {"list"}),
            "! failure: t.db: holds the tables of something else and no schedule entries.\n[status 3]\n")
            << turn;
}

// On a server with a time zone, under which the local time of the first one is skipped.
TEST(Faults, DatesOfOthersComeBackAsTheyStandOrAreRefused) {
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    const std::pair<std::string, bool> dates[] = {{"2026-03-29 02:30:00", true},
                                                  {"infinity", false},
                                                  {"0044-03-15 00:00:00 BC", false},
                                                  {"10000-01-01 00:00:00", false}};
    const TemporaryStore store;
    RunCommandLine(store.Address(), {"new", "--group", "North Cells"}, "save\n");
    RunCommandLine(store.Address(), {"duplicate", "1"});
    for (const auto& [date, isKept] : dates) {
        EXPECT_EQ(store.Sql("UPDATE NOL_Schedule SET FirstDateTime = '" + date + "' WHERE Id = 1"), "");
        const std::string listed = RunCommandLine(store.Address(), {"list"});
        EXPECT_EQ(listed.find(" Cannot be shown (") == std::string::npos, isKept) << listed;
        EXPECT_EQ(listed.find(" Cannot"), listed.rfind(" Cannot")) << "one bad row spoils no other";
        EXPECT_EQ(RunCommandLine(store.Address(), {"edit", "1"}, "click hom.chkOverride\nsave\n"),
                  isKept ? "saved 1\n"
                         : "! failure: t.db: entry 1: The column FirstDateTime is no date: The text \"" +
                               date + "\" is no date-time of the form YYYY-MM-DDTHH:MM:SS.\n[status 3]\n");
        EXPECT_EQ(store.Sql("SELECT FirstDateTime FROM NOL_Schedule WHERE Id = 1"), date + "\n");
    }
    if (TemporaryStore::IsServer()) {
        store.Sql("UPDATE NOL_Schedule SET FirstDateTime = '2026-03-29'");
        store.Sql(
            "ALTER TABLE NOL_Schedule ALTER FirstDateTime TYPE TIMESTAMPTZ USING FirstDateTime AT TIME ZONE "
            "'UTC'");
        const std::string told = RunCommandLine(store.Address(), {"edit", "1"}, "save\n");
        EXPECT_NE(told.find("FirstDateTime is no date: The text \"2026-03-2"), std::string::npos) << told;
    }
    unsetenv("TZ");
    tzset();
}

std::string TriggerOnServer(const std::string& when, const std::string& step) {
    return "CREATE FUNCTION step() RETURNS trigger LANGUAGE plpgsql AS 'BEGIN " + step +
           "; END'; CREATE TRIGGER T " + when + " FOR EACH ROW EXECUTE FUNCTION step()";
}

TEST(Faults, AChangeThatTheStoreDoesNotTakeIsTold) {
    const std::vector<std::string> make = {"new", "--group", "North Cells"}, remove = {"delete", "1"};
    // What a trigger swallows, and what is then done in vain.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"INSERT ON NOL_Schedule", make},
        {"INSERT ON NOL_Override", make},
        {"DELETE ON NOL_Schedule", remove},
        {"DELETE ON NOL_Override", remove},
        {"DELETE ON NOL_Override", {"edit", "1"}},
        {"INSERT ON NOL_Document", {"documents", "add", "group", "Z"}},
        {"DELETE ON NOL_Document", {"documents", "delete", "group", "South Cells"}},
        {"INSERT ON NOL_Holiday", {"holidays", "add", "2026-05-01", "May"}},
        {"DELETE ON NOL_Holiday", {"holidays", "delete", "2026-12-25"}}};
    for (const auto& [swallowed, command] : cases) {
        const TemporaryStore store;
        const std::string script = "click hom.chkOverride\nsave\n", when = "BEFORE "s + swallowed;
        RunCommandLine(store.Address(), make, script);
        RunCommandLine(store.Address(), {"holidays", "add", "2026-12-25", "Christmas"});
        EXPECT_EQ(store.Sql(TemporaryStore::IsServer()
                                ? TriggerOnServer(when, "RETURN NULL")
                                : "CREATE TRIGGER T " + when + " BEGIN SELECT RAISE(IGNORE); END"),
                  "");
        const std::string before = store.Dump();
        EXPECT_EQ(RunCommandLine(store.Address(), command, command[0] == "edit" ? "save\n" : script),
                  "! failure: t.db: the store did not take the change; nothing was done.\n[status 3]\n")
            << swallowed << command[0];
        EXPECT_EQ(store.Dump(), before);
    }
}

TEST(Faults, ANewEntryIsWholeUnderItsOwnIdOrNotSaved) {
    // What others have made of the store, as a file and on a server; what a save tells; whose overrides
    // stand.
    const struct {
        std::string inFile, onServer, told, overrides;
    } cases[] = {
        {"CREATE TRIGGER T AFTER INSERT ON NOL_Schedule BEGIN INSERT INTO NOL_Document (Type, Name) VALUES "
         "('Log', 'x'); END",
         TriggerOnServer("BEFORE INSERT ON NOL_Schedule",
                         "INSERT INTO NOL_Document (Type, Name) VALUES (''Log'', ''x''); RETURN NEW"),
         "saved 1\n", "1\n"},
        {"INSERT INTO sqlite_sequence VALUES ('NOL_Schedule', 3000000000)",
         "ALTER TABLE NOL_Schedule ALTER Id TYPE BIGINT; "
         "ALTER SEQUENCE nol_schedule_id_seq AS BIGINT RESTART 3000000001",
         "! failure: t.db: the new row's id 3000000001 is no 32-bit number.\n[status 3]\n", ""}};
    for (const auto& given : cases) {
        const TemporaryStore store;
        RunCommandLine(store.Address(), {"list"});
        EXPECT_EQ(store.Sql(TemporaryStore::IsServer() ? given.onServer : given.inFile), "");
        EXPECT_EQ(RunCommandLine(store.Address(), {"new", "--group", "North Cells"},
                                 "click hom.chkOverride\nsave\n"),
                  given.told);
        EXPECT_EQ(store.Sql("SELECT NOL_OverrideId FROM NOL_Override"), given.overrides);
    }
}

TEST(Faults, AtAPromptAFailedSaveIsToldAndTheInputStays) {
    if (TemporaryStore::IsServer()) GTEST_SKIP() << "files only";
    const TemporaryStore store;
    for (const char* script : {"save\n", "click general.chkCreateFiles\nsave\n"})
        RunCommandLine(store.Address(), {"new", "--group", "North Cells"}, script);
    EXPECT_EQ(store.Sql("CREATE UNIQUE INDEX One ON NOL_Schedule (CreateFiles)"), "");
    const auto edit = [&](const std::string& script, bool atPrompt) {
        return RunCommandLine(store.Address(), {"edit", "1"}, script, atPrompt);
    };
    const std::string script = "click general.chkCreateFiles\nsave\nvalid\n";
    const std::string failure = "failure: t.db: UNIQUE constraint failed: NOL_Schedule.CreateFiles\n";
    const std::string told =
        "! nolsched 1> nolsched 1*> " + failure + "! nolsched 1*> valid\n! nolsched 1*> ";
    EXPECT_EQ(edit(script, false), "! " + failure + "[status 3]\n");
    const std::string question = "\n! There are changes that no save has stored. Leave? [y/N] ";
    EXPECT_EQ(edit(script + "quit\ny\n", true), told + question.substr(3) + "[status 3]\n");
    EXPECT_EQ(edit(script + "click general.chkCreateFiles\nsave", true),
              told + "nolsched 1*> unchanged 1\n! nolsched 1> \n");
}

// A store that is not there is made by these alone, and told.
TEST(Faults, AMistypedStoreIsNotMade) {
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"init"}, "! made: t.db\n"},
        {{"new", "name=N", "group=North Cells"}, "! made: t.db\ncreated 1\n"},
        {{"documents", "add", "group", "G"}, "! made: t.db\nadded NOL Group \"G\"\n"},
        {{"list"}, ""},
        {{"edit", "1", "-"}, ""},
        {{"holidays", "add", "2026-12-25", "Christmas"}, ""},
    };
    for (const auto& [command, told] : cases) {
        const TemporaryStore store(false);
        const std::string missing =
            TemporaryStore::IsServer() ? "there is no store in it yet." : "there is no such store.";
        EXPECT_EQ(
            RunCommandLine(store.Address(), command),
            *told != '\0' ? told : "! failure: t.db: " + missing + " (nolsched init makes it)\n[status 3]\n");
        EXPECT_EQ(TemporaryStore::IsServer() || std::filesystem::exists(store.Address()),
                  TemporaryStore::IsServer() || *told != '\0');
    }
    const TemporaryStore bare(false);
    RunCommandLine(bare.Address(), {"init"});
    EXPECT_EQ(RunCommandLine(bare.Address(), {"documents"}), "");
}

TEST(Faults, AStoreThatCannotBeOpenedIsNamed) {
    const TemporaryFolder temporary;
    const std::string& folder = temporary.Path();
    std::ofstream(folder + "/text.db") << std::string(5000, 'x');
    const std::pair<std::string, std::string> cases[] = {
        {folder + "/missing/t.db", "t.db: unable to open database file"},
        {folder + "/new.db", "t.db: there is no such store. (nolsched init makes it)"},
        {folder + "/text.db", "t.db: file is not a database"},
        {folder, "t.db: unable to open database file"},
        {"", "The store has no name."},
        {"mysterysql://u:secret@h/n",
         "There is no kind of store \"mysterysql\"; there are files and postgresql://."},
        {"postgresql://u:secret@h/n?sslmood=on",
         "The address of the server: invalid URI query parameter: \"sslmood\""},
        {"postgresql://u@127.0.0.1:1/n?sslmode=sure&password=secret",
         "postgresql://u@127.0.0.1:1/n: invalid sslmode value: \"sure\""},
        {"postgresql://u:secret@127.0.0.1:1/n",
         "postgresql://u@127.0.0.1:1/n: connection to server at \"127.0.0.1\", port 1 failed: Connection "
         "refused"},
    };
    for (const auto& [address, told] : cases)
        EXPECT_EQ(RunCommandLine(address, {"list"}), "! failure: " + told + "\n[status 3]\n");
    for (const char* address :
         {"postgresql://u:secret@:x/n", "postgresql://u:sec/ret@h/n", "postgresql://u:sec%ret@h/n",
          "postgresql://h?password=secret@n", "postgresql://u:p/x?secret=z@h/n",
          "postgresql://u@h/n?password=x&secret=y", "password=secret://", "postgresql:/u:secret@h/n",
          "Postgres:u@h", "PostgreSQL//u:secret@h/n", "u:secret@h/n", "//u:secret@h/n",
          "host=h dbname=n password=secret", "dbname = n", "x Host=h"})
        EXPECT_EQ(RunCommandLine(address, {"list"}),
                  "! failure: The address of the server is not of the form "
                  "postgresql://user:password@host:port/name.\n[status 3]\n")
            << address;
}

TEST(Faults, PasswordsAreHiddenInTheArguments) {
    std::istringstream line(
        "nolsched|postgresql://u:secret@h/n|--db=postgres://u:s:e@c@h:5432/n|list|postgresql://u@h:5432/n|"
        "./a:b@c.db|postgresql://h/n?password=secret|--db=host=h password=s|Postgres:u:p@h");
    std::vector<std::string> given;
    for (std::string word; std::getline(line, word, '|');) given.push_back(word);
    std::vector<char*> argv;
    for (std::string& argument : given) argv.push_back(argument.data());
    HidePasswords(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(Joined(given),
              "nolsched, postgresql://u:xxxxxx@h/n, --db=postgres://u:xxxxx@h:5432/n, list, "
              "postgresql://u@h:5432/n, ./a:b@c.db, postgresql://h/n?xxxxxxxxxxxxxxx, "
              "--db=host=xxxxxxxxxxxx, Postgres:xxx@h");
}

TEST(Faults, WithoutATimeAnEntryBeginsTodayAndIsItsUsers) {
    const TemporaryStore store;
    RunCommandLine(store.Address(), {"new", "--group", "North Cells"}, "save\n", false, {}, "");
    EXPECT_EQ(store.Sql("SELECT SavedBy FROM NOL_Schedule WHERE FirstDateTime > '2020-01-01' AND "
                        "SUBSTR(CAST(FirstDateTime AS TEXT), 1, 10) = SUBSTR(CAST(SavedAt AS TEXT), 1, 10)"),
              UserName() + '\n');
}

// A commit that waits for a standby that is none has been done, and its connection is ended before it is
// answered.
std::string SaveWithoutAnswer(EntrySession& entry, Database& store, Database& other, bool isKnownAtOnce) {
    const ScopedConnection fault = store.Statement.Connect([&](std::string_view text) {
        if (!isKnownAtOnce && text.starts_with("SELECT CASE")) throw StoreError("Away.");
    });
    other.Execute("ALTER SYSTEM SET synchronous_standby_names = 'nobody'");
    other.Execute("SELECT pg_reload_conf()");
    usleep(500'000);  // until the server's own processes have heard of it
    std::atomic<bool> isDone = false;
    std::thread ender([&] {
        const char* const end =
            "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE wait_event = 'SyncRep'";
        while (!isDone && other.Open(end)->AtEnd()) usleep(10'000);
        other.Execute("ALTER SYSTEM RESET synchronous_standby_names");
        other.Execute("SELECT pg_reload_conf()");
    });
    std::string told = "saved";
    Differ(entry);
    try {
        entry.Save();
    } catch (const StoreError& error) {
        told = error.what();
    }
    isDone = true;
    ender.join();
    return told;
}

TEST(Faults, AnOpenEntryIsSavedAfterAFailover) {
    const char* const pair = std::getenv("NOLSCHED_TEST_PAIR");
    if (pair == nullptr) GTEST_SKIP() << "needs a server with its standby";
    const auto database = [pair](const std::string& kind) {
        return std::string(pair) + "/postgres?target_session_attrs=" + kind;
    };
    const std::string address = database("read-write");
    Workspace workspace({address, "tester", [](const Message&) {}, {}});
    EntrySession entry(workspace, EntrySession::NewEntry{false, 1, "Nightly"});
    entry.Load();
    entry.Save();
    const auto other = OpenDatabase(address);
    for (const bool isKnownAtOnce : {true, false}) {
        EXPECT_EQ(SaveWithoutAnswer(entry, workspace.Store(), *other, isKnownAtOnce),
                  isKnownAtOnce ? "saved"
                                : workspace.Store().Name() +
                                      ": the connection broke; whether the change stands is not known.");
        entry.Save();
    }
    EntryWatch watch(*other);
    EXPECT_EQ(Heard(watch), "saved 1;");
    while (other->Open("SELECT 1 FROM pg_stat_replication WHERE replay_lsn >= pg_current_wal_lsn()")->AtEnd())
        usleep(10'000);
    const std::string end = "COPY (SELECT 1) TO PROGRAM 'kill -QUIT $(head -n 1 postmaster.pid); sleep 5'";
    EXPECT_THROW(OpenDatabase(address)->Execute(end), StoreError);
    usleep(200'000);  // the other connections end, too
    Differ(entry);
    EXPECT_THROW(entry.Save(), StoreError) << "there is but the standby";
    const auto isPromoted = [&] {
        try {
            return !OpenDatabase(database("standby"))->Open("SELECT pg_promote()")->AtEnd();
        } catch (const StoreError&) {
            return false;  // while the first server takes connections, and breaks them
        }
    };
    for (int i = 0; i < 500 && !isPromoted(); ++i) usleep(10'000);
    entry.Save();
    EXPECT_EQ(Heard(watch), "saved 1;");
}

TEST(Faults, PasswordsOpenTheStoreAndAreNeverTold) {
    if (!TemporaryStore::IsServer()) GTEST_SKIP() << "servers only";
    const TemporaryStore store;
    store.Sql("DROP ROLE IF EXISTS locked; CREATE ROLE locked LOGIN SUPERUSER PASSWORD 'o p:e@n'");
    const std::string host = store.Address().substr(store.Address().find('@'));
    const auto listAs = [&](const std::string& user) {
        return RunCommandLine("postgresql://" + user + host, {"holidays"});
    };
    EXPECT_EQ(listAs("locked:o%20p%3Ae%40n"), "");
    EXPECT_EQ(RunCommandLine("postgresql://" + host.substr(1) + "?user=locked&password=o%20p%3Ae%40n",
                             {"holidays"}),
              "");
    const std::string told = listAs("locked:wrong-word");
    EXPECT_TRUE(told.starts_with("! failure: postgresql://locked" + host + ": ")) << told;
    EXPECT_EQ(told.find("wrong-word"), std::string::npos) << told;
    setenv("PGPASSWORD", "o p:e@n", 1);
    EXPECT_EQ(listAs("locked"), "");
    unsetenv("PGPASSWORD");
    const TemporaryFolder folder;
    const std::string file = folder.Path() + "/passwords";
    std::ofstream(file) << "*:*:*:locked:o p\\:e@n\n";
    chmod(file.c_str(), 0600);
    setenv("PGPASSFILE", file.c_str(), 1);
    EXPECT_EQ(listAs("locked"), "");
    unsetenv("PGPASSFILE");
}

}  // namespace

}  // namespace NolSchedCtls::Testing
