// Which store the window is open over, and what a store keeps beside its entries.
#include "host/window/connect_dialog.h"
#include "host/window/documents_dialog.h"
#include "host/window/help_menu.h"
#include "host/window/holidays_dialog.h"
#include "host/window/main_window.h"
#include "host/window/options.h"
#include "host/window/store_menu.h"
#include "host/window/store_opening.h"
#include "tests/window/windows.h"

namespace NolSchedCtls::Testing {

class Stores : public Windows {
  protected:
    // What a person does before the file dialog that opens next.
    static void ChooseNext(const QString& path) {
        QTimer::singleShot(200, [path] {
            auto* const chooser = dynamic_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(chooser, nullptr);
            auto* const line = chooser->findChild<QLineEdit*>();
            line->setText(path);
            QTest::keyClick(line, Qt::Key_Return);
        });
    }
    // The rows of a dialog, the chosen ones with a star, and its lines.
    static std::string InDialog(const QDialog& dialog) {
        QStringList texts;
        const auto* const rows = dialog.findChild<QTreeWidget*>();
        for (int row = 0; row < rows->topLevelItemCount(); ++row) {
            const QTreeWidgetItem& item = *rows->topLevelItem(row);
            const QString name = item.text(item.columnCount() - 1);
            texts.append((item.isSelected() ? u"*"_s : QString()) + name);
        }
        return texts.join(u", "_s).toStdString() + ": " + Shown(*dialog.findChildren<QLineEdit*>().front());
    }
    struct Step {
        const char* act;    // keys, and after a quote a text
        std::string trace;  // what is told and asked, and what stands in the dialog
        QMessageBox::StandardButton answer = QMessageBox::Yes;
        const char* failing = "";
    };
    void Walk(QDialog& dialog, const std::vector<Step>& steps) {
        for (const auto& [act, trace, reply, statement] : steps) {
            told.clear();
            answer = reply;
            failing = statement;
            const QStringList parts = QString::fromUtf8(act).split(u'\'');
            Press(*dialog.focusWidget(), parts[0].toUtf8());
            QTest::keyClicks(dialog.focusWidget(), parts.value(1));
            if (parts.size() > 2) Press(*dialog.focusWidget(), parts[2].toUtf8());
            // A button that is pressed by its letter takes a moment.
            const auto stands = [&, &trace = trace] { return told + InDialog(dialog) == trace; };
            EXPECT_TRUE(QTest::qWaitFor(stands, 2000)) << act << '\n' << told + InDialog(dialog);
        }
        failing.clear();
    }

    QTemporaryDir folder;
    QSettings settings{folder.filePath(u"settings.ini"_s), QSettings::IniFormat};
    MainWindow window{workspace, dialogs};
    StoreMenu menu{window, workspace, store.Address(), settings, dialogs};
};

TEST_F(Stores, AreOpenedOnceTheyAreReadyAndTheEditorsAreClosed) {
    using Box = QMessageBox;
    const std::string path = folder.filePath(u"new.db"_s).toStdString();
    const std::string asks = "There is no store at " + path + ". Make one?\n";
    const std::string unsaved = "The entry has unsaved changes. Do you want to save them?\n";
    QFile text(folder.filePath(u"text"_s));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly) && text.write("no store, but a text") > 0 && text.flush());
    const struct {
        std::string address;
        Box::StandardButton answer;
        std::string trace;  // what is asked and told
        bool isClosed;
    } cases[] = {
        {store.Address(), Box::Yes, "", false},
        {"/nowhere/new.db", Box::Yes, "/nowhere/new.db: unable to open database file\n", false},
        {text.fileName().toStdString(), Box::Yes,
         text.fileName().toStdString() + ": file is not a database\n", false},
        {"postgresql://u:secret@127.0.0.1:x/n", Box::Yes,
         "The address of the server is not of the form postgresql://user:password@host:port/name.\n", false},
        {path, Box::No, asks, false},
        {path, Box::Cancel, asks, false},
        {path, Box::Yes, asks + unsaved, false},
        {path, Box::Cancel, unsaved, false},
        {path, Box::Discard, unsaved, true},
    };
    Activate(window);
    EntryEditor& editor = *window.OpenNew();
    QTest::keyClicks(editor.findChild<QWidget*>(u"name"_s), u"!"_s);
    for (const auto& [address, reply, trace, isClosed] : cases) {
        told.clear();
        answer = reply;
        menu.SwitchTo(address);
        EXPECT_EQ(told, trace) << address;
        EXPECT_EQ(menu.Wanted(), isClosed ? std::optional(address) : std::nullopt) << address;
        EXPECT_EQ(window.isVisible(), !isClosed);
    }
}

TEST_F(Stores, AreChosenInAFileDialogAndRememberedWithoutPasswords) {
    const struct {
        std::string given;
        std::string kept;
    } cases[] = {
        {"/a/../b/c.db", "/b/c.db"},
        {"postgresql://u:s3cret@h:5433/n", "postgresql://u@h:5433/n"},
        {"postgres://u:s3cret%40@h,i:1/n%2Fm?sslmode=require&sslpassword=s3cret",
         "postgresql://u@h,i:1/n%2Fm?sslmode=require"},
        {"postgresql://:s3cret@[::1]/?user=a%20b&password=s3cret", "postgresql://a%20b@[::1]/"},
        {"postgresql:///n?host=/tmp/x&port=1", "postgresql://%2Ftmp%2Fx:1/n"},
    };
    for (const auto& [given, kept] : cases) {
        RememberStore(settings, given);
        EXPECT_EQ(RecentStores(settings).front().toStdString(), kept);
        EXPECT_EQ(KeptAddress(kept), kept);
    }
    settings.sync();
    QFile file(settings.fileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("s3cret"));
    Activate(window);
    answer = QMessageBox::Yes;
    ChooseNext(folder.filePath(u"new.db"_s));
    Press(window, "Ctrl+O");
    EXPECT_EQ(menu.Wanted(), folder.filePath(u"new.db"_s).toStdString());
}

TEST_F(Stores, AreChosenBeforeThereIsAWindow) {
    const std::string path = folder.filePath(u"new.db"_s).toStdString();
    const std::string other = folder.filePath(u"other.db"_s).toStdString();
    RememberStore(settings, other);
    const std::string asks = "There is no store at " + path + ". Make one?\n";
    StoreChoice choices(settings, dialogs);
    const auto traceOf = [&](QMessageBox::StandardButton reply, int chosen) {
        told.clear();
        answer = reply;
        choice = chosen;
        return choices.First(path).value_or("none") + ' ' + told;
    };
    EXPECT_EQ(traceOf(QMessageBox::No, -1), "none " + asks);
    PrepareTables(*OpenDatabase(other));
    EXPECT_EQ(traceOf(QMessageBox::No, 2), other + ' ' + asks);
    ChooseNext(ToQt(other));
    EXPECT_EQ(traceOf(QMessageBox::No, 0), other + ' ' + asks);
    EXPECT_EQ(traceOf(QMessageBox::Yes, -1), path + ' ' + asks);
    EXPECT_EQ(traceOf(QMessageBox::No, -1), path + ' ');
}

TEST_F(Stores, TellInWordsWhetherAServerAnswers) {
    ConnectDialog dialog(nullptr);
    dialog.SetServer(ReadServerAddress("postgresql://u@127.0.0.1:1/n"));
    Activate(dialog);
    QTest::keyClicks(dialog.focusWidget(), u"p@ss/:%"_s);
    EXPECT_EQ(dialog.Address(), "postgresql://u:p%40ss%2F%3A%25@127.0.0.1:1/n");
    const auto tells = [&](const char* keys, const char* text) {
        Press(dialog, keys);
        const auto says = [&] {
            return ToQt(Shown(*dialog.findChildren<QLabel*>().back())).contains(QString::fromUtf8(text));
        };
        return QTest::qWaitFor(says, 20000);
    };
    EXPECT_TRUE(tells("Alt+T", "port 1 failed: Connection refused"));
    EXPECT_TRUE(tells("Return", "port 1 failed: Connection refused") && dialog.isVisible());
    if (!TemporaryStore::IsServer()) return;
    dialog.SetServer(ReadServerAddress(store.Address()));
    EXPECT_TRUE(tells("Alt+T", "It works"));
    Press(dialog, "Return");
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.result() == QDialog::Accepted; }));
}

TEST_F(Stores, KeepStudyGroups) {
    Store("Nightly");
    EntryEditor& editor = *window.OpenEntry(1);
    const std::string fails = "The store fails.\n";
    const std::string asks = "Do you want to delete the study group \"North\"?\n";
    const std::string used =
        "The study group \"North\" is used by these entries, which would lose it:\n\n1 \"Nightly\"\n\n"
        "Delete it nevertheless?\n";
    DocumentsDialog dialog(nullptr, workspace, dialogs, DocumentTypes().TypeByName("NOL Group"),
                           u"study group"_s);
    Activate(dialog);
    Walk(dialog, {{"Return",
                   "A study group or a scenario takes a name that is not empty.\nCore Sites, North Cells, "
                   "South Cells: "},
                  {"' 'Return",
                   "A study group or a scenario takes a name that is not empty.\nCore Sites, North Cells, "
                   "South Cells:  "},
                  {"Ctrl+A'none'Return",
                   "A study group or a scenario cannot be named none: the word stands for none of them.\n"
                   "Core Sites, North Cells, South Cells: none"},
                  {"Ctrl+A'East'Return", fails + "Core Sites, North Cells, South Cells: East",
                   QMessageBox::Yes, "INSERT"},
                  {"Return", "Core Sites, *East, North Cells, South Cells: East"},
                  {"Return",
                   "There is already a study group named \"East\".\nCore Sites, *East, North Cells, South "
                   "Cells: East"},
                  {"Shift+Tab", "Core Sites, *East, North Cells, South Cells: East"},
                  {"Down", "Core Sites, East, *North Cells, South Cells: North Cells"},
                  {"Tab, Ctrl+A'East'Alt+R",
                   "There is already a study group named \"East\".\nCore Sites, East, *North Cells, South "
                   "Cells: East"},
                  {"Ctrl+A, Del''Alt+R",
                   "A study group or a scenario takes a name that is not empty.\nCore Sites, East, *North "
                   "Cells, South Cells: "},
                  {"Ctrl+A'North'Alt+R", "Core Sites, East, *North, South Cells: North"}});
    EXPECT_TRUE(dialog.HasChanged());
    window.Refresh();
    EXPECT_EQ(Shown(Find(editor, "general.fdocRptGroup")), "North");
    next = {QMessageBox::Yes, QMessageBox::Cancel};
    Walk(dialog, {{"Alt+L", asks + used + "Core Sites, East, *North, South Cells: North"}});
    Walk(dialog, {{"Alt+L", asks + "Core Sites, East, *North, South Cells: North", QMessageBox::Cancel},
                  {"Alt+L", asks + used + fails + "Core Sites, East, *North, South Cells: North",
                   QMessageBox::Yes, "DELETE"},
                  {"Alt+L", asks + used + "Core Sites, East, South Cells: "}});
    EXPECT_EQ(store.Sql("SELECT COUNT(*) FROM NOL_Document WHERE Name = 'North'"), "0\n");
}

TEST_F(Stores, KeepHolidays) {
    store.Sql("INSERT INTO NOL_Holiday VALUES ('2026-12-24', 'Eve')");
    QFile file(folder.filePath(u"days.ics"_s));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    for (const char* day : {"20261225", "20270101"})
        file.write(QByteArray("BEGIN:VEVENT\nSUMMARY:D\nDTSTART;VALUE=DATE:") + day + "\nEND:VEVENT\n");
    file.close();
    HolidaysDialog dialog(nullptr, workspace, dialogs);
    Activate(dialog);
    const std::string asks = "Do you want to delete ";
    Walk(dialog,
         {
             {"F2'12/25/2026'Tab", "Eve: "},
             {"Return", "A holiday takes a name that is not empty.\nEve: "},
             {"End'Day'Return", "Eve, *Day: "},
             {"End'Again'Return", "There is already a holiday on 2026-12-25, \"Day\".\nEve, *Day: Again"},
             {"Shift+Tab'31.31.2026'Tab", "Eve, *Day: Again"},
             {"Return",
              "\"31.31.2026\" is no date; it is typed as 12/24/2026, 2026-12-24 or 24 Dec 2026.\nEve, *Day: "
              "Again"},
             {"Alt+L", asks + "the holiday \"Day\"?\nEve, *Day: Again", QMessageBox::Cancel},
         });
    ChooseNext(file.fileName());
    Walk(dialog, {{"Alt+I", "Eve, Day, D: Again"}});
    Activate(dialog);
    dialog.findChild<QTreeWidget*>()->selectAll();
    spared = 1;
    Walk(dialog, {{"Alt+L", asks + "3 holidays?\nThe store fails.\n*Eve, *Day, *D: Again", QMessageBox::Yes,
                   "DELETE"},
                  {"Alt+L", asks + "3 holidays?\n: Again"}});
}

TEST_F(Stores, AreHelpedByATableOfAllKeys) {
    AddHelpMenu(window);
    (new QAction(u"Of no menu"_s, &window))->setShortcut(QKeySequence(u"F12"_s));
    Activate(window);
    QStringList rows;
    QTimer::singleShot(200, [&rows] {
        for (QTreeWidgetItemIterator row(QApplication::activeModalWidget()->findChild<QTreeWidget*>()); *row;
             ++row)
            rows.append((*row)->text(0) + u" "_s + (*row)->text(1));
        QApplication::activeModalWidget()->close();
    });
    Press(window, "F1");
    for (const auto* const action : window.findChildren<QAction*>()) {
        const QString keys = action->shortcut().toString() + u" "_s;
        const bool isTold = !rows.filter(keys).filter(action->statusTip()).isEmpty();
        EXPECT_TRUE(isTold || keys == u" "_s) << keys.toStdString();
    }
    EXPECT_EQ(rows.value(1), u"Ctrl+N New: Makes a scheduled entry"_s) << "in the order of the menus";
}

TEST(Options, OfQtArePassedOn) {
    const struct {
        std::vector<std::string> given;
        std::string trace;  // the store, the style and what is Qt's; or the error
    } cases[] = {
        {{"-style", "fusion", "-platform", "xcb", "-geometry", "8x6", "--db", "x"},
         "x fusion -platform xcb -geometry 8x6"},
        {{"--platform=xcb", "-reverse", "--db=-style"}, "-style  -platform xcb -reverse"},
        {{"--db", "-style", "--now", "2026-01-01T00:00"}, "-style "},
        {{"-style"}, "The option -style lacks its text."},
        {{"-styles"}, "There is no option \"-styles\"; a text that begins with \"-\" stands after \"--\"."},
        {{"--", "-style"}, "nolsched-editor takes the id of an entry, not \"-style\"."},
    };
    for (const auto& [given, trace] : cases) try {
            const EditorOptions options = ReadOptions(given);
            std::string told = options.address + ' ' + options.style;
            for (const std::string& argument : options.ofQt) told += ' ' + argument;
            EXPECT_EQ(told, trace);
        } catch (const UsageError& error) {
            EXPECT_EQ(error.what(), trace);
        }
}

}  // namespace NolSchedCtls::Testing
