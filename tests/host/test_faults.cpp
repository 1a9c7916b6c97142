// What may go wrong between a user and a store: nothing is lost, and nothing is told that should not be.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <ctime>
#include <thread>

#include "NolSchedCtls/base/text.h"
#include "NolSchedCtls/records/sql.h"
#include "NolSchedCtls/toolkit/check_box.h"
#include "NolSchedCtls/toolkit/text_box.h"
#include "host/entries/entry_session.h"
#include "host/entries/process.h"
#include "tests/host/run.h"
#include "tests/host/store.h"

namespace NolSchedCtls::Testing {

using namespace std::string_literals;

namespace {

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
            EXPECT_EQ(state(), before) << error.what();
            return error.what();
        }
    }

    // Lets the first statement of a save fail, then the second and so on until a save goes through.
    std::string FailEachStatement(EntrySession& session) {
        std::string trace;
        for (int failing = 1; failing < 10 && !trace.ends_with("saved"); ++failing) {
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
};

using OpenedEntry = Sessions;

TEST_F(Sessions, AFailingStatementLeavesStoreAndRecordAsTheyWere) {
    EntrySession fresh(workspace, EntrySession::NewEntry{false, 1, "Fresh"});
    fresh.Load();
    OverrideHom(fresh, "60");
    OverrideHom(entry, "90");
    const std::string begin(workspace.Store().BeginStatement().substr(0, 6));
    EXPECT_EQ(FailEachStatement(fresh), "SELECT, " + begin + ", INSERT, INSERT, COMMIT, saved");
    EXPECT_EQ(FailEachStatement(entry), "SELECT, " + begin + ", UPDATE, DELETE, INSERT, COMMIT, saved");
    EXPECT_EQ(store.Sql("SELECT Duration FROM NOL_Override ORDER BY 1"), "60\n90\n");
}

TEST_F(Sessions, TheSecondSaverIsToldWhoWasFasterAndKeepsItsInput) {
    EntrySession second(workspace, 1);
    second.Load();
    OverrideHom(second, "90");
    EXPECT_EQ(Save(entry), "saved");
    EXPECT_EQ(Save(entry), "saved");  // its own earlier save is no other user's
    EXPECT_EQ(Save(second),
              "The entry \"Nightly\" was saved by tester at 2026-03-02 00:00:00, after it was opened here.");
    EXPECT_EQ(second.FindPage("hom")->tab->Field<TextBox>("txtDuration").Text(), "90");
    workspace.Entries().Delete(1);
    EXPECT_EQ(Save(second), "The entry \"Nightly\" was deleted by another user since it was opened.");
}

TEST_F(Sessions, AnotherThreadHasAConnectionOfItsOwn) {
    const auto connections = QSqlDatabase::connectionNames().size();
    std::thread([&] {
        EXPECT_EQ(CaddisStore().FindDocument({"Scenario"}, 4)->Name, "Baseline");
        EXPECT_EQ(QSqlDatabase::connectionNames().size(), connections + 1);
    }).join();
}

TEST_F(OpenedEntry, AStoreThatTurnsBadAfterTheLoadLosesNothing) {
    entry.Record().SubFolderName = std::string(200'000, 'x');
    if (TemporaryStore::IsServer()) {
        store.Sql(
            "SELECT pg_terminate_backend(pid, 10000) FROM pg_stat_activity WHERE "
            "datname = current_database() AND pid <> pg_backend_pid()");
        EXPECT_EQ(Save(entry),
                  workspace.Store().Name() + ": FATAL: terminating connection due to administrator command");
        return;
    }
    workspace.Store().Execute("PRAGMA max_page_count = 1");  // a full disk
    EXPECT_EQ(Save(entry), store.Address() + ": database or disk is full");
    workspace.Store().Execute("PRAGMA max_page_count = 1000000");
    EXPECT_EQ(Save(entry), "saved");
    chmod(store.Address().c_str(), 0444);
    const auto user = geteuid();
    ASSERT_EQ(seteuid(user == 0 ? 65534 : user), 0);  // root may write where it must not
    const std::string told = RunCommandLine(store.Address(), {"edit", "1"}, "save\n");
    ASSERT_EQ(seteuid(user), 0);
    EXPECT_EQ(told, "! failure: t.db: attempt to write a readonly database\n[status 3]\n");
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
    const std::string kept[] = {"'); DROP TABLE NOL_Override; --",
                                "\\ \\' \\\\",
                                "two\nlines\r\n",
                                "\xF0\x9F\x93\xA1 \xC3\xA9",
                                "%s ? $1 :name ",
                                std::string(1 << 20, '\''),
                                ""};
    for (const auto& text : kept) EXPECT_EQ(roundTrip(text), "saved, equal") << text.substr(0, 40);
    for (const auto& text : {"a\0b"s, "\xFF"s, "\xC3"s, "\xED\xA0\x80"s})
        EXPECT_EQ(roundTrip(text), "The text \", The text \"");
}

TEST(Faults, ABadStoreIsNamedInOneLineAndNothingChanges) {
    if (TemporaryStore::IsServer()) GTEST_SKIP() << "files only";
    // What is done past nolsched to a store with one entry, and what an edit of the entry is then told.
    const std::pair<const char*, const char*> cases[] = {
        {"DROP TABLE NOL_Override", "the table NOL_Override is missing."},
        {"ALTER TABLE NOL_Schedule RENAME Frequency TO Pace", "the rows have no column Frequency."},
        {"UPDATE NOL_Schedule SET Frequency = 1.5",
         "entry 1: The column Frequency holds \"1.500000\", which is no 32-bit number."},
        {"UPDATE NOL_Schedule SET FirstDateTime = 'soon'",
         "entry 1: The column FirstDateTime is no date: The text \"soon\" is no date-time of the form "
         "YYYY-MM-DDTHH:MM:SS."},
    };
    for (const auto& [trouble, told] : cases) {
        const TemporaryStore store;
        RunCommandLine(store.Address(), {"new", "--group", "North Cells"}, "click hom.chkOverride\nsave\n");
        EXPECT_EQ(store.Sql(trouble), "");
        const std::string before = ReadFile(store.Address());
        EXPECT_EQ(RunCommandLine(store.Address(), {"edit", "1"}, "save\n"),
                  std::string("! failure: t.db: ") + told + "\n[status 3]\n");
        EXPECT_EQ(ReadFile(store.Address()), before) << trouble;
    }
}

TEST(Faults, ARowThatNoRecordCanHoldIsListedWithItsTrouble) {
    if (TemporaryStore::IsServer()) GTEST_SKIP() << "files only";
    const TemporaryStore store;
    for (int i = 0; i < 3; ++i)
        RunCommandLine(store.Address(), {"new", "--name", "E", "--group", "North Cells"}, "save\n");
    EXPECT_EQ(store.Sql("UPDATE NOL_Schedule SET Frequency = 'x' WHERE Id = 2"), "");
    std::string listed = RunCommandLine(store.Address(), {"list"});
    listed.erase(std::unique(listed.begin(), listed.end(), [](char a, char b) { return a == b && a == ' '; }),
                 listed.end());
    EXPECT_EQ(listed,
              "1 E North Cells Once\n"
              "2 E North Cells (The column Frequency holds \"x\", which is no 32-bit number.)\n"
              "3 E North Cells Once\n");
}

TEST(Faults, AStoreThatCannotBeOpenedIsNamed) {
    const QTemporaryDir temporary;
    const std::string folder = temporary.path().toStdString();
    std::ofstream(folder + "/text.db") << std::string(5000, 'x');
    const std::pair<std::string, std::string> cases[] = {
        {folder + "/missing/t.db", "t.db: unable to open database file"},
        {folder + "/text.db", "t.db: file is not a database"},
        {folder, "t.db: unable to open database file"},
        {"", "The store has no name."},
        {"mysterysql://u:secret@h/n",
         "There is no kind of store \"mysterysql\"; there are files and postgresql://."},
        {"postgresql://u:secret@:x/n",
         "The address of the server is not of the form postgresql://user:password@host:port/name."},
        {"postgresql://u:secret@127.0.0.1:1/n",
         "postgresql://u@127.0.0.1:1/n: connection to server at \"127.0.0.1\", port 1 failed: Connection "
         "refused"},
    };
    for (const auto& [address, told] : cases)
        EXPECT_EQ(RunCommandLine(address, {"list"}), "! failure: " + told + "\n[status 3]\n");
}

TEST(Faults, PasswordsAreHiddenInTheArguments) {
    std::string given[] = {"nolsched", "postgresql://u:secret@h/n", "--db=postgres://u:s:e@c@h:5432/n",
                           "list",     "postgresql://u@h:5432/n",   "a:b@c.db"};
    std::vector<char*> argv;
    for (std::string& argument : given) argv.push_back(argument.data());
    HidePasswords(static_cast<int>(argv.size()), argv.data());
    EXPECT_EQ(Joined(given),
              "nolsched, postgresql://u:xxxxxx@h/n, --db=postgres://u:xxxxx@h:5432/n, list, "
              "postgresql://u@h:5432/n, a:b@c.db");
}

TEST(Faults, WithoutATimeAnEntryBeginsToday) {
    const TemporaryStore store;
    const auto today = [] {
        std::string text(10, ' ');
        const std::time_t now = std::time(nullptr);
        std::strftime(text.data(), 11, "%Y-%m-%d", std::localtime(&now));
        return text;
    };
    const std::string before = today();
    RunCommandLine(store.Address(), {"new", "--group", "North Cells"}, "save\n", "");
    const std::string first = store.Sql("SELECT FirstDateTime FROM NOL_Schedule").substr(0, 10);
    EXPECT_TRUE(first == before || first == today()) << first;
}

TEST(Faults, PasswordsOpenTheStoreAndAreNeverTold) {
    if (!TemporaryStore::IsServer()) GTEST_SKIP() << "servers only";
    const TemporaryStore store;
    store.Sql("DROP ROLE IF EXISTS locked; CREATE ROLE locked LOGIN SUPERUSER PASSWORD 'o p:e@n'");
    const std::string host = store.Address().substr(store.Address().find('@'));
    const auto listAs = [&](const std::string& user) {
        return RunCommandLine("postgresql://" + user + host, {"list"});
    };
    EXPECT_EQ(listAs("locked:o%20p%3Ae%40n"), "");
    const std::string told = listAs("locked:wrong-word");
    EXPECT_TRUE(told.starts_with("! failure: postgresql://locked" + host + ": ")) << told;
    EXPECT_EQ(told.find("wrong-word"), std::string::npos) << told;
    qputenv("PGPASSWORD", "o p:e@n");
    EXPECT_EQ(listAs("locked"), "");
    qunsetenv("PGPASSWORD");
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write("*:*:*:locked:o p\\:e@n\n");
    file.close();
    qputenv("PGPASSFILE", file.fileName().toUtf8());
    EXPECT_EQ(listAs("locked"), "");
    qunsetenv("PGPASSFILE");
}

}  // namespace

}  // namespace NolSchedCtls::Testing
