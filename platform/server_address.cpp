#include "platform/server_address.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <sstream>

#include "NolSchedCtls/base/text.h"
#include "platform/database.h"
#include "platform/libpq.h"

namespace NolSchedCtls {

namespace {

using namespace Libpq;

struct FreeOptions {
    void operator()(PQconninfoOption* options) const { PQconninfoFree(options); }
    void operator()(char* text) const { PQfreemem(text); }
};

constexpr auto almostSchemes =
    std::to_array<const char*>({"postgres:", "postgresql:", "postgres//", "postgresql//"});
// Of libpq's, as in "host=h password=p".
constexpr auto parameters =
    std::to_array<const char*>({"host", "hostaddr", "port", "dbname", "user", "password", "service"});

bool GivesParameter(std::string_view text, std::string_view name) {
    constexpr std::string_view blanks = " \t\n";
    for (std::size_t at = 0; (at = text.find(name, at)) != std::string_view::npos; ++at) {
        const std::size_t end = text.find_first_not_of(blanks, at + name.size());
        const bool isWord = at == 0 || blanks.find(text[at - 1]) != std::string_view::npos;
        if (isWord && end != std::string_view::npos && text[end] == '=') return true;
    }
    return false;
}

[[noreturn]] void RefuseAddress() {
    throw StoreError(
        "The address of the server is not of the form postgresql://user:password@host:port/name.");
}

using Options = std::unique_ptr<PQconninfoOption, FreeOptions>;

// Of what libpq does not understand, an unknown parameter alone can be told, unless it may be the rest of a
// password that was not encoded.
Options OptionsOf(const std::string& address) {
    char* trouble = nullptr;
    Options options(PQconninfoParse(address.c_str(), &trouble));
    const std::unique_ptr<char, FreeOptions> text(trouble);
    if (!options) {
        const std::string told(Trimmed(text ? text.get() : "", "\n"));
        const bool mayBePassword = address.find("password") != std::string::npos ||
                                   address.find('@', address.find('?')) != std::string::npos;
        if (told.starts_with("invalid URI query parameter") && !mayBePassword)
            throw StoreError("The address of the server: " + told);
        RefuseAddress();
    }
    for (const auto* option = options.get(); option->keyword != nullptr; ++option)
        if (option->keyword == std::string_view("port") && option->val != nullptr &&
            std::string_view(option->val).find_first_not_of("0123456789,") != std::string_view::npos)
            RefuseAddress();
    return options;
}

using AddressPart = std::pair<std::string_view, std::string ServerAddress::*>;
constexpr auto addressParts = std::to_array<AddressPart>({{"host", &ServerAddress::host},
                                                          {"port", &ServerAddress::port},
                                                          {"dbname", &ServerAddress::database},
                                                          {"user", &ServerAddress::user},
                                                          {"password", &ServerAddress::password}});

std::string Encoded(std::string_view text) {
    constexpr std::string_view digits = "0123456789ABCDEF";
    std::string encoded;
    for (const char letter : text) {
        const auto byte = static_cast<unsigned char>(letter);
        if (std::isalnum(byte) != 0 || std::string_view("-._~").find(letter) != std::string_view::npos)
            encoded += letter;
        else
            encoded.append({'%', digits[byte / 16], digits[byte % 16]});
    }
    return encoded;
}

std::vector<std::string> PartsOf(const std::string& list) {
    std::vector<std::string> parts;
    std::stringstream stream(list);
    for (std::string part; std::getline(stream, part, ',');) parts.push_back(part);
    return parts;
}

// A port for each host, or one for all; the address of a host may hold ":".
std::string HostsText(const ServerAddress& server) {
    std::vector<std::string> hosts = PartsOf(server.host);
    if (hosts.empty()) hosts.emplace_back();
    const std::vector<std::string> ports = PartsOf(server.port);
    for (std::size_t i = 0; i < hosts.size(); ++i) {
        const std::string port = ports.empty() ? "" : ports[std::min(i, ports.size() - 1)];
        const bool isNumbers = hosts[i].find(':') != std::string::npos && !hosts[i].starts_with('/');
        hosts[i] = isNumbers ? '[' + hosts[i] + ']' : Encoded(hosts[i]);
        if (!port.empty()) hosts[i] += ':' + port;
    }
    std::string text = hosts.front();
    for (std::size_t i = 1; i < hosts.size(); ++i) text += ',' + hosts[i];
    return text;
}

}  // namespace

// Whoever errs in the form of an address still gives a password in it.
bool IsServerAddress(std::string_view address) {
    if (address.starts_with('.') || (address.starts_with('/') && !address.starts_with("//"))) return false;
    std::string text(address);
    for (char& letter : text) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    const auto begins = [&text](const char* start) { return text.starts_with(start); };
    const std::size_t colon = text.find(':');
    return text.find("://") != std::string::npos || std::ranges::any_of(almostSchemes, begins) ||
           (colon != std::string::npos && text.find('@', colon) != std::string::npos) ||
           std::ranges::any_of(parameters, [&text](const char* name) { return GivesParameter(text, name); });
}

// The password ends where libpq sees its end; another "@" would show the rest of one that was not encoded, as
// a part of the host.
std::string NameOfServer(const std::string& address) {
    const std::size_t start = address.find("://");
    const std::string scheme = address.substr(0, start);
    if (start == std::string::npos) RefuseAddress();
    if (scheme != "postgresql" && scheme != "postgres") {
        if (scheme.find_first_of(":@/?= ") != std::string::npos) RefuseAddress();
        throw StoreError("There is no kind of store " + Quoted(scheme) +
                         "; there are files and postgresql://.");
    }
    const std::size_t afterScheme = start + 3;
    const std::size_t userEnd = address.find_first_of("@/", afterScheme);
    std::string user;
    std::string rest = address.substr(afterScheme);
    if (userEnd != std::string::npos && address[userEnd] == '@') {
        user = address.substr(afterScheme, userEnd - afterScheme);
        user = user.substr(0, user.find(':')) + '@';
        if (user.find('?') != std::string::npos) RefuseAddress();
        rest = address.substr(userEnd + 1);
    }
    rest = rest.substr(0, rest.find('?'));
    if (rest.find('@') != std::string::npos) RefuseAddress();
    return scheme + "://" + user + rest;
}

void CheckServerAddress(const std::string& address) { OptionsOf(address); }

std::string ServerAddress::Text() const {
    std::string text = "postgresql://";
    if (!user.empty() || !password.empty())
        text += Encoded(user) + (password.empty() ? "" : ':' + Encoded(password)) + '@';
    text += HostsText(*this) + '/' + Encoded(database);
    char separator = '?';
    for (const auto& [name, value] : parameters)
        text += std::exchange(separator, '&') + name + '=' + Encoded(value);
    return text;
}

ServerAddress ReadServerAddress(const std::string& address) {
    NameOfServer(address);
    ServerAddress server;
    const Options options = OptionsOf(address);
    for (const auto* option = options.get(); option->keyword != nullptr; ++option) {
        if (option->val == nullptr) continue;
        const std::string name = option->keyword;
        const auto* const part = std::ranges::find(addressParts, name, &AddressPart::first);
        if (part != addressParts.end())
            server.*part->second = option->val;
        else if (option->dispchar != std::string_view("*"))  // libpq's sign of a secret
            server.parameters.emplace_back(name, option->val);
    }
    return server;
}

}  // namespace NolSchedCtls
