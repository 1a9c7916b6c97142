// One connection to a store: SQLite by default, PostgreSQL for many users, or any other driver of Qt's.
#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "NolSchedCtls/base/error.h"
#include "NolSchedCtls/base/event.h"
#include "NolSchedCtls/services/lintel.h"

namespace NolSchedCtls {

// The store refused or could not be reached. The message begins with the store's name, without a password.
class StoreError : public NolSchedError {
  public:
    using NolSchedError::NolSchedError;
};

// Asked for an entry or a document that the store does not hold, or to add one that it holds.
class RequestError : public NolSchedError {
  public:
    using NolSchedError::NolSchedError;
};

// Used on the thread that opened it. Texts are UTF-8; one that is broken or holds a NUL throws StoreError
// before anything is sent. Every operation throws StoreError where the store fails.
class Database {
  public:
    using Values = std::vector<LintelValue>;

    // A file's path or "postgresql://user:password@host:port/name". A file that is not there is made.
    explicit Database(const std::string& address);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The address without its password.
    const std::string& Name() const { return name; }

    // The values take the places of "?". Gives the number of rows that changed.
    int Execute(std::string_view statement, const Values& values = {});
    std::unique_ptr<ILintelRows> Open(std::string_view query, const Values& values = {});
    // The id that the store gave to the row of an INSERT.
    std::int32_t Insert(std::string_view statement, const Values& values);

    // The value as this store writes it in a statement.
    std::string Literal(const LintelValue& value) const;
    bool HasTable(std::string_view table) const;
    // The definition of a column that numbers its rows.
    std::string_view IdColumn() const;
    std::string_view BeginStatement() const;
    // Inside a transaction: waits until no other connection is making tables.
    void LockTableMaking();

    // Every statement passes here before it is sent; a handler that throws makes it fail.
    Event<std::string_view> Statement;

  private:
    void Close();
    QSqlQuery Run(std::string_view statement, const Values& values);
    [[noreturn]] void Fail(const QSqlError& error) const;

    std::string name;
    bool isSqlite = true;
    QSqlDatabase connection;

    friend class QueryRows;
};

// Rolls back at its end unless it was committed.
class Transaction {
  public:
    explicit Transaction(Database& databaseA);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Commit();

  private:
    Database& database;
    bool isOpen = true;
};

}  // namespace NolSchedCtls
