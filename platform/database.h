// One connection to a store: a file of SQLite's by default, a server of PostgreSQL's for many users.
#pragma once

#include <chrono>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "NolSchedCtls/base/error.h"
#include "NolSchedCtls/base/event.h"
#include "NolSchedCtls/services/lintel.h"

namespace NolSchedCtls {

// The store refused or could not be reached. One line that begins with the store's name, without a password.
class StoreError : public NolSchedError {
  public:
    // Unknown: the connection broke before the store answered; whether the change stands is not known.
    // Missing: there is no store at that address, or one without tables.
    enum class Kind { Busy, Constraint, Connection, Full, Corrupt, Unknown, Missing, Other };

    explicit StoreError(const std::string& text, Kind kindA = Kind::Other, std::string transactionA = {})
        : NolSchedError(text), kind(kindA), transaction(std::move(transactionA)) {}

    Kind kind;
    std::string transaction;  // of an Unknown commit, to ask about later
};

// Asked for an entry or a document that the store does not hold, or to add one that it holds.
class RequestError : public NolSchedError {
  public:
    using NolSchedError::NolSchedError;
};

// A value where it stands: a text lasts as long as the row is the present one.
using ValueView = std::variant<std::monostate, std::int64_t, double, std::string_view>;

// Values come as they are stored: whole numbers in 64 bits, dates as texts. Columns are found by name, or by
// place from 0 on. Lives no longer than its database.
class StoreRows : public ILintelRows {
  public:
    virtual int ColumnCount() const = 0;
    virtual std::string_view ColumnName(int column) const = 0;
    virtual ValueView View(int column) const = 0;
    LintelValue Value(int column) const;
    // How many rows an INSERT, UPDATE or DELETE changed.
    virtual std::int64_t Changed() const = 0;

    // Throws StoreError without such a column.
    int Place(std::string_view column) const;
    // Both throw NolSchedError for a text that is not valid UTF-8.
    LintelField Field(int column) const;
    LintelField Fields(std::string_view column) const final { return Field(Place(column)); }
    // As LintelDb and FieldToText read a field; the text is copied only where the value is none.
    std::int32_t Number(int column) const;
    std::string_view Text(int column, std::string& copy) const;

  private:
    virtual const std::string& Store() const = 0;
    std::string_view Checked(int column, std::string_view text) const;
    const std::vector<std::string_view>& Names() const {
        if (names.empty()) AskNames();
        return names;
    }
    void AskNames() const;

    mutable std::vector<std::string_view> names;  // empty: not asked for yet
    mutable std::size_t lastPlace = std::numeric_limits<std::size_t>::max();
};

enum class Access { Read, Write };

// Used on the thread that opened it. Texts are UTF-8; one that is broken or holds a NUL throws StoreError
// before anything is sent. Every operation throws StoreError where the store fails.
class Database {
  public:
    using Values = std::vector<LintelValue>;

    virtual ~Database() = default;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // The address without its password and parameters.
    const std::string& Name() const { return name; }

    // One statement; the values take the places of "?". Gives the number of rows that changed.
    std::int64_t Execute(std::string_view statement, const Values& values = {});
    std::unique_ptr<StoreRows> Open(std::string_view query, const Values& values = {});
    // The id that the store gave to the new row. Throws if it was not taken.
    std::int32_t Insert(std::string_view statement, const Values& values);
    // Whether a transaction of an Unknown commit stands; waits until the store has ended it. Throws while
    // that cannot be told.
    virtual bool IsCommitted(const std::string& /*transaction*/) { return false; }
    // Throws: a change was not taken, as a trigger may have it.
    [[noreturn]] void FailUntaken() const;

    // The value as this store writes it in a statement.
    std::string Literal(const LintelValue& value) const;
    // Whether statements find a table, or a view, of that name.
    virtual bool HasTable(std::string_view table) = 0;
    // Whether there is no table, or view, at all where new ones are made.
    virtual bool IsEmpty() = 0;
    // The definition of a column that numbers its rows.
    virtual std::string_view IdColumn() const = 0;
    // Inside a transaction, after a row with an id of its own: the ids that the store gives come after it.
    virtual void SkipId(std::string_view table, std::int64_t id) = 0;
    virtual std::string_view BeginStatement(Access access) const = 0;
    // Inside a transaction: waits until no other connection is making tables, or entries of a plan.
    virtual void LockMaking() = 0;

    // Inside a transaction: tells whoever listens of one change, once it is committed.
    virtual void Announce(const std::string& change) = 0;
    // Whether another connection may have changed the store since the last call; a server tells of what was
    // announced. True at the first call, and after the connection was lost. Costs next to nothing.
    virtual bool HearsChange() = 0;

    // Every statement passes here before it is sent; a handler that throws makes it fail.
    Event<std::string_view> Statement;
    // Asked again and again while the store makes a statement wait, with how long it has waited; false gives
    // the statement up, which then fails as Busy. Must not use the database. Empty: it waits for `patience`.
    static constexpr std::chrono::seconds patience{30};
    std::function<bool(std::chrono::milliseconds)> onWait;
    // After a statement for which onWait was asked, whether it failed or not.
    Event<> WaitEnded;

  protected:
    explicit Database(std::string nameA) : name(std::move(nameA)) {}

    virtual std::unique_ptr<StoreRows> Run(std::string_view statement, const Values& values) = 0;
    virtual std::string QuotedText(const std::string& text) const = 0;
    // Short, and reads back as the same number.
    static std::string NumberText(double number);
    // Throws with the first line of what the engine says.
    [[noreturn]] void Fail(std::string_view trouble, StoreError::Kind kind) const;
    bool WaitsOn(std::chrono::steady_clock::time_point since);
    bool IsInTransaction() const { return isInTransaction; }

  private:
    friend class Transaction;

    void EndWait();

    std::string name;
    bool isInTransaction = false;
    bool hasWaited = false;  // the statement that runs
    bool isAsking = false;   // onWait: another statement would break into that one
};

// What becomes of a store that is not there.
enum class MissingStore { Refuse, Make };

// A file's path, or "postgresql://user:password@host:port/name?parameter=value" as libpq reads it. Only a
// file can be made: a server's database is there or not.
std::unique_ptr<Database> OpenDatabase(const std::string& address, MissingStore missing = MissingStore::Make);

// Rolls back at its end unless it was committed. One that reads sees the store as it stood at its first
// query; inside another transaction it does nothing. One that writes inside another stands only with that.
class Transaction {
  public:
    explicit Transaction(Database& databaseA, Access access = Access::Write);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void Commit();

  private:
    Database& database;
    bool isInner;
    bool isOpen = false;
};

}  // namespace NolSchedCtls
