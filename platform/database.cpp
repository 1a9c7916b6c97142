#include "platform/database.h"

#include <QDateTime>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QUrl>
#include <atomic>
#include <optional>

#include "NolSchedCtls/base/collection.h"

namespace NolSchedCtls {

namespace {

std::string ToUtf8(const QString& text) { return text.toStdString(); }

// Broken texts are refused and not mended, so that what is read back is what was given.
QString ToQString(std::string_view text) {
    const QUtf8StringView view(text.data(), static_cast<qsizetype>(text.size()));
    if (!view.isValidUtf8()) throw StoreError("The text " + Quoted(text) + " is not valid UTF-8.");
    if (text.find('\0') != std::string_view::npos)
        throw StoreError("The text " + Quoted(text.substr(0, text.find('\0'))) +
                         " holds a NUL character, which no store keeps.");
    return view.toString();
}

struct ToVariant {
    QVariant operator()(std::monostate) const { return {}; }
    QVariant operator()(std::int64_t number) const { return QVariant::fromValue<qlonglong>(number); }
    QVariant operator()(double number) const { return number; }
    QVariant operator()(const std::string& text) const {
        return text.empty() ? QStringLiteral("") : ToQString(text);
    }
};

// Times as text in one form, whatever form the driver gives them.
LintelValue ToValue(const QVariant& variant) {
    if (variant.isNull()) return {};
    switch (variant.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
            return std::int64_t{variant.toLongLong()};
        case QMetaType::Double:
            return variant.toDouble();
        case QMetaType::QDateTime:
            return ToUtf8(variant.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        default:
            return ToUtf8(variant.toString());
    }
}

std::string FirstLine(const QSqlError& error) {
    const QString text = error.databaseText().isEmpty() ? error.driverText() : error.databaseText();
    return ToUtf8(text.section(QLatin1Char('\n'), 0, 0).simplified());
}

QString NewConnectionName() {
    static std::atomic<int> count = 0;
    return QStringLiteral("nolsched-%1").arg(++count);
}

// Nothing for a file's path. What is wrong with an address is told without the address: it may hold a
// password.
std::optional<QUrl> ServerUrl(const std::string& address) {
    const std::size_t schemeEnd = address.find("://");
    if (schemeEnd == std::string::npos) return {};
    const std::string scheme = address.substr(0, schemeEnd);
    if (scheme != "postgresql" && scheme != "postgres")
        throw StoreError("There is no kind of store " + Quoted(scheme) +
                         "; there are files and postgresql://.");
    const QUrl url(ToQString(address), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || url.path().size() < 2)
        throw StoreError(
            "The address of the server is not of the form postgresql://user:password@host:port/name.");
    return url;
}

void Address(QSqlDatabase& connection, const QUrl& url) {
    connection.setHostName(url.host());
    if (url.port() > 0) connection.setPort(url.port());
    connection.setUserName(url.userName(QUrl::FullyDecoded));
    connection.setPassword(url.password(QUrl::FullyDecoded));
    connection.setDatabaseName(url.path().mid(1));
}

}  // namespace

class QueryRows : public ILintelRows {
  public:
    QueryRows(const Database& databaseA, QSqlQuery queryA) : database(databaseA), query(std::move(queryA)) {
        const QSqlRecord record = query.record();
        for (int i = 0; i < record.count(); ++i) columns.push_back(ToUtf8(record.fieldName(i)));
        QueryRows::MoveNext();
    }

    bool AtEnd() const override { return atEnd; }

    void MoveNext() override {
        atEnd = !query.next();
        if (atEnd && query.lastError().isValid()) database.Fail(query.lastError());
    }

    LintelField Fields(std::string_view column) const override {
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (EqualKeys(columns[i], column)) return {columns[i], ToValue(query.value(static_cast<int>(i)))};
        throw StoreError(database.Name() + ": the rows have no column " + std::string(column) + ".");
    }

  private:
    const Database& database;
    QSqlQuery query;
    std::vector<std::string> columns;
    bool atEnd = false;
};

Database::Database(const std::string& address) : name(address) {
    if (address.empty()) throw StoreError("The store has no name.");
    const auto url = ServerUrl(address);
    isSqlite = !url.has_value();
    connection = QSqlDatabase::addDatabase(isSqlite ? QStringLiteral("QSQLITE") : QStringLiteral("QPSQL"),
                                           NewConnectionName());
    if (url) {
        name = ToUtf8(url->toString(QUrl::RemovePassword));
        Address(connection, *url);
    } else {
        connection.setDatabaseName(ToQString(address));
        connection.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=30000"));
    }
    if (connection.open()) return;
    const QSqlError error = connection.lastError();
    Close();
    Fail(error);
}

Database::~Database() { Close(); }

// Qt keeps a connection by its name until no handle of it is left.
void Database::Close() {
    const QString connectionName = connection.connectionName();
    connection.close();
    connection = {};
    QSqlDatabase::removeDatabase(connectionName);
}

void Database::Fail(const QSqlError& error) const { throw StoreError(name + ": " + FirstLine(error)); }

QSqlQuery Database::Run(std::string_view statement, const Values& values) {
    Statement.Raise(statement);
    QSqlQuery query(connection);
    // A file's rows come one by one. A server's come whole: row by row, Qt tells a lost server as an end of
    // the rows.
    query.setForwardOnly(true);
    const QString text = ToQString(statement);
    bool done = false;
    if (values.empty()) {
        done = query.exec(text);
    } else {
        if (!query.prepare(text)) Fail(query.lastError());
        for (const auto& value : values) query.addBindValue(std::visit(ToVariant{}, value));
        done = query.exec();
    }
    if (!done) Fail(query.lastError());
    return query;
}

int Database::Execute(std::string_view statement, const Values& values) {
    return Run(statement, values).numRowsAffected();
}

std::unique_ptr<ILintelRows> Database::Open(std::string_view query, const Values& values) {
    return std::make_unique<QueryRows>(*this, Run(query, values));
}

std::int32_t Database::Insert(std::string_view statement, const Values& values) {
    const QVariant id = Run(statement, values).lastInsertId();
    bool isNumber = false;
    const int number = id.toInt(&isNumber);
    if (!isNumber)
        throw StoreError(name + ": the new row's id " + ToUtf8(id.toString()) + " is no 32-bit number.");
    return number;
}

std::string Database::Literal(const LintelValue& value) const {
    if (const auto* number = std::get_if<std::int64_t>(&value)) return std::to_string(*number);
    const QVariant variant = std::visit(ToVariant{}, value);
    const bool isText = std::holds_alternative<std::string>(value);
    QSqlField field(QString(), isText ? QMetaType(QMetaType::QString) : variant.metaType());
    field.setValue(variant);
    return ToUtf8(connection.driver()->formatValue(field));
}

bool Database::HasTable(std::string_view table) const {
    return connection.tables().contains(ToQString(table), Qt::CaseInsensitive);
}

std::string_view Database::IdColumn() const {
    return isSqlite ? "INTEGER PRIMARY KEY AUTOINCREMENT" : "SERIAL PRIMARY KEY";
}

// SQLite takes the write lock at the start: a reader that turns writer could not wait for another writer.
std::string_view Database::BeginStatement() const {
    return isSqlite ? "BEGIN IMMEDIATE" : "START TRANSACTION";
}

// SQLite's transactions exclude each other; a server's need a lock of ours, under any number that we alone
// use.
void Database::LockTableMaking() {
    if (!isSqlite) Execute("SELECT pg_advisory_xact_lock(1852795755)");
}

Transaction::Transaction(Database& databaseA) : database(databaseA) {
    database.Execute(database.BeginStatement());
}

void Transaction::Commit() {
    database.Execute("COMMIT");
    isOpen = false;
}

Transaction::~Transaction() {
    if (!isOpen) return;
    try {
        database.Execute("ROLLBACK");
    } catch (const NolSchedError&) {
        // The store has rolled back by itself or is gone; the failure that led here is being told.
    }
}

}  // namespace NolSchedCtls
