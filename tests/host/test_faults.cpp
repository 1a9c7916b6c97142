// Stores that are bad, texts that are hostile, passwords: nothing is lost, nothing is told that should not
// be.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "host/entry_session.h"
#include "records/sql.h"
#include "tests/host/run.h"
#include "tests/host/store.h"

namespace NolSchedCtls::Testing {

namespace {

constexpr const char* saveInput = "click hom.chkOverride\ntype hom.txtDuration 60\nsave\n";

std::string Told(const std::string& address, const std::vector<std::string>& words,
                 const std::string& input = {}) {
    std::vector<std::string> arguments = {"--db", address, "--now", "2026-03-02T09:05"};
    arguments.insert(arguments.end(), words.begin(), words.end());
    std::string told = RunCommandLine(arguments, input);
    for (std::size_t at = 0; !address.empty() && (at = told.find(address)) != std::string::npos;)
        told.replace(at, address.size(), "STORE");
    return told;
}

std::string Bytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

TEST(Faults, ABadStoreIsNamedInOneLineAndNothingChanges) {
    if (TemporaryStore::IsServer()) GTEST_SKIP() << "files only";
    const struct {
        const char* trouble;  // done past nolsched to a store with one entry
        std::vector<std::string> words;
        const char* told;
    } cases[] = {
        {"DROP TABLE NOL_Override", {"list"}, "the table NOL_Override is missing."},
        {"ALTER TABLE NOL_Override RENAME COLUMN Duration TO Length",
         {"edit", "1"},
         "the rows have no column Duration."},
        {"ALTER TABLE NOL_Schedule RENAME COLUMN Frequency TO Pace",
         {"edit", "1"},
         "the rows have no column Frequency."},
        {"UPDATE NOL_Override SET Duration = 'long'",
         {"edit", "1"},
         "entry 1: The column Duration holds \"long\", which is no 32-bit number."},
        {"UPDATE NOL_Override SET Duration = 3000000000",
         {"show", "1"},
         "entry 1: The column Duration holds \"3000000000\", which is no 32-bit number."},
        {"UPDATE NOL_Schedule SET Frequency = 1.5",
         {"edit", "1"},
         "entry 1: The column Frequency holds \"1.500000\", which is no 32-bit number."},
        {"UPDATE NOL_Schedule SET FirstDateTime = 'soon'",
         {"edit", "1"},
         "entry 1: The column FirstDateTime is no date: The text \"soon\" is no date-time of the form "
         "YYYY-MM-DDTHH:MM:SS."},
        {"INSERT INTO NOL_Override VALUES (1, 'HOM Study', NULL, 5, NULL, NULL, '')",
         {"edit", "1"},
         "entry 1: The key \"HOM Study\" is already in the collection."},
        {"CREATE TRIGGER t BEFORE INSERT ON NOL_Override BEGIN SELECT RAISE(ABORT, 'no room'); END",
         {"edit", "1"},
         "no room"},
    };
    for (const auto& c : cases) {
        const TemporaryStore store;
        Told(store.Address(), {"new", "--group", "North Cells"}, saveInput);
        EXPECT_EQ(store.Sql(c.trouble), "");
        const std::string before = Bytes(store.Address());
        EXPECT_EQ(Told(store.Address(), c.words, "save\n"),
                  std::string("failure: STORE: ") + c.told + "\n[status 3]\n");
        EXPECT_EQ(Bytes(store.Address()), before) << c.trouble;
    }
}

TEST(Faults, AStoreThatCannotBeOpenedIsNamed) {
    const TemporaryStore store;
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "nolsched-faults";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "text.db") << std::string(5000, 'x');
    const struct {
        std::string address;
        const char* told;
    } cases[] = {
        {(folder / "missing" / "t.db").string(), "STORE: unable to open database file"},
        {(folder / "text.db").string(), "STORE: file is not a database"},
        {folder.string(), "STORE: unable to open database file"},
        {"", "The store has no name."},
        {"mysterysql://u:secret@h/n",
         "There is no kind of store \"mysterysql\"; there are files and postgresql://."},
        {"postgresql://u:secret@:x/n",
         "The address of the server is not of the form postgresql://user:password@host:port/name."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Told(c.address, {"list"}), "failure: " + std::string(c.told) + "\n[status 3]\n")
            << c.address;
    const std::string unreachable = Told("postgresql://u:secret@127.0.0.1:1/n", {"list"});
    EXPECT_EQ(unreachable.rfind("failure: postgresql://u@127.0.0.1:1/n: ", 0), 0U) << unreachable;
    EXPECT_EQ(unreachable.find("secret"), std::string::npos);
    std::filesystem::remove_all(folder);
}

class OpenedEntry : public testing::Test {
  protected:
    OpenedEntry() : workspace({store.Address(), "tester", [](const Message&) {}, {}}) {
        EntrySession session(workspace, {.fIsImmediate = false, .nRptGrpId = 1, .sName = "Nightly"});
        session.Load();
        session.Save();
        nId = session.Record().Id;
    }

    // What a save of the entry raises, and whether the store is as it was.
    std::string FailedSave(EntrySession& session) {
        const std::string before = store.Dump();
        try {
            session.Save();
            return "saved";
        } catch (const NolSchedError& error) {
            return error.what() + std::string(store.Dump() == before ? "" : " (and the store has changed)");
        }
    }

    TemporaryStore store;
    Workspace workspace;
    std::int32_t nId = 0;
};

TEST_F(OpenedEntry, AStoreThatTurnsBadBehindTheLoadLosesNothing) {
    EntrySession session(workspace, nId);
    session.Load();
    session.Record().SubFolderName = std::string(200'000, 'x');
    if (TemporaryStore::IsServer()) {
        ASSERT_EQ(store.Sql("SELECT pg_terminate_backend(pid, 10000) FROM pg_stat_activity WHERE "
                            "datname = current_database() AND pid <> pg_backend_pid()"),
                  "true\n");
        EXPECT_EQ(FailedSave(session),
                  workspace.Store().Name() + ": FATAL: terminating connection due to administrator command");
        return;
    }
    workspace.Store().Execute("PRAGMA max_page_count = 1");  // a full disk
    EXPECT_EQ(FailedSave(session), store.Address() + ": database or disk is full");
    workspace.Store().Execute("PRAGMA max_page_count = 1000000");
    EXPECT_EQ(FailedSave(session), "saved");
    std::filesystem::permissions(store.Address(), std::filesystem::perms(0444));
    std::filesystem::permissions(std::filesystem::path(store.Address()).parent_path(),
                                 std::filesystem::perms(0755));
    const auto user = geteuid();
    ASSERT_EQ(seteuid(user == 0 ? 65534 : user), 0);  // root may write where it must not
    const std::string told = Told(store.Address(), {"edit", std::to_string(nId)}, "save\n");
    ASSERT_EQ(seteuid(user), 0);
    EXPECT_EQ(told, "failure: STORE: attempt to write a readonly database\n[status 3]\n");
}

TEST_F(OpenedEntry, HostileTextsComeBackEqualOrAreRefused) {
    const std::string kept[] = {"it's",
                                "a;b --c",
                                "\\ \\' \\\\",
                                "two\nlines\r\n",
                                "\xF0\x9F\x93\xA1 \xC3\xA9",
                                "'); DROP TABLE NOL_Override; --",
                                "%s ? $1 :name",
                                std::string(1 << 20, '\''),
                                " ",
                                ""};
    const std::string refused[] = {std::string("a\0b", 3), "\xFF", "\xC3", "\xED\xA0\x80"};
    EntrySession session(workspace, nId);
    session.Load();
    auto& record = session.Record();
    const auto tryText = [&](const std::string& text) {
        record.EditorName = text;
        if (const auto told = FailedSave(session); told != "saved") return told;
        CNolOverride item;
        item.OverrideType = item.ClearLog = text;
        MSQL::DeleteNolOverrides(nId);
        MSQL::InsertNolOverride(item, nId);
        const auto stored = workspace.Entries().Load(nId).record;
        MSQL::DeleteNolOverrides(nId);
        const auto& back = *stored->Overrides().begin()->item;
        return std::string(stored->EditorName == text && back.OverrideType == text && back.ClearLog == text
                               ? "equal"
                               : "differs");
    };
    for (const auto& text : kept) EXPECT_EQ(tryText(text), "equal") << text.substr(0, 40);
    for (const auto& text : refused) {
        EXPECT_EQ(tryText(text).rfind("The text \"", 0), 0U);
        CNolOverride item;
        item.ClearLog = text;
        workspace.TakeFailure();
        MSQL::InsertNolOverride(item, nId);
        EXPECT_EQ(workspace.TakeFailure().value_or("").rfind("The text \"", 0), 0U);
    }
    EXPECT_EQ(store.Sql("SELECT count(*) FROM NOL_Override"), "0\n");
}

TEST(Faults, PasswordsOpenTheStoreAndAreNeverTold) {
    if (!TemporaryStore::IsServer()) GTEST_SKIP() << "servers only";
    const TemporaryStore store;
    store.Sql("DROP ROLE IF EXISTS locked");
    EXPECT_EQ(store.Sql("CREATE ROLE locked LOGIN SUPERUSER PASSWORD 'o p:e@n'"), "");
    std::string host = store.Address().substr(store.Address().find('@'));
    const auto list = [](const std::string& address) { return RunCommandLine({"--db", address, "list"}); };
    EXPECT_EQ(list("postgresql://locked:o%20p%3Ae%40n" + host), "");
    const std::string wrong = list("postgresql://locked:wrong-word" + host);
    EXPECT_NE(wrong.find("[status 3]"), std::string::npos);
    EXPECT_EQ(wrong.find("wrong-word"), std::string::npos) << wrong;
    setenv("PGPASSWORD", "o p:e@n", 1);
    EXPECT_EQ(list("postgresql://locked" + host), "");
    unsetenv("PGPASSWORD");
    const auto file = std::filesystem::temp_directory_path() / "nolsched-pgpass";
    std::ofstream(file) << "*:*:*:locked:o p\\:e@n\n";
    std::filesystem::permissions(file, std::filesystem::perms(0600));
    setenv("PGPASSFILE", file.c_str(), 1);
    EXPECT_EQ(list("postgresql://locked" + host), "");
    unsetenv("PGPASSFILE");
    std::filesystem::remove(file);
}

}  // namespace

}  // namespace NolSchedCtls::Testing
