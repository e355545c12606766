/*
 * Turns serviceproviders.xml into a Database by feeding XML parser events to DatabaseBuilder. The
 * builder keeps the stack of open element names and acts only on the exact paths it stores. Start
 * events append countries, providers, names, networks and access points; because a path must
 * include its parents, the country and provider they attach to were already created. End events
 * store the text gathered since the element began. The first fault is kept and returned by
 * fault(), which the parser checks in order to stop; readProviderDatabase adds the size limit and
 * the file's name to messages.
 */
#include "providers/provider_database.h"

#include <algorithm>
#include <cctype>

#include "model/file_system.h"
#include "providers/xml_events.h"
#include "ui/settings/file_messages.h"

namespace qx::providers {
namespace {

// Deeper than any database nests (serviceproviders/country/provider/gsm/apn/usage is six).
constexpr std::size_t kDeepest = 32;

// The first attribute with that qualified name, or an empty view; a missing attribute and an empty
// one look alike. The view points into attributes, and every caller copies it before the event
// ends.
std::string_view attribute(const XmlAttributes& attributes, std::string_view name) {
    for (const auto& [key, value] : attributes) {
        if (key == name) return value;
    }
    return {};
}

// Strips only ASCII spaces, tabs and line ends from both ends.
std::string trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

std::string upper(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
    return result;
}

// Builds the database from the parser's events: what sits where the format puts it is kept,
// anything else (CDMA networks, plans, DNS servers, balance checks) passes by.
class DatabaseBuilder : public XmlEvents {
public:
    // Nesting that is too deep fails before the name is pushed, so path_ never grows beyond
    // kDeepest.
    void startElement(std::string_view name, const XmlAttributes& attributes) override {
        if (path_.size() >= kDeepest) {
            fail("its elements are nested more than " + std::to_string(kDeepest) + " deep");
            return;
        }
        path_.emplace_back(name);
        // Cleared at each start, so an element's text leaves out whatever came before its first
        // child.
        text_.clear();
        if (path_.size() == 1) {
            if (name != "serviceproviders") {
                fail("its top element is <" + std::string(name) + ">, not <serviceproviders>");
                return;
            }
            database_.format = attribute(attributes, "format");
        } else if (at({"serviceproviders", "country"})) {
            // Upper-cased so that findProvider can compare it exactly with countryCode's result.
            database_.countries.push_back({upper(attribute(attributes, "code")), {}});
        } else if (at({"serviceproviders", "country", "provider"})) {
            database_.countries.back().providers.emplace_back();
        } else if (at({"serviceproviders", "country", "provider", "name"})) {
            // The text is filled in when the element ends; the language is empty when xml:lang is
            // absent.
            provider().names.push_back({{}, std::string(attribute(attributes, "xml:lang"))});
        } else if (at({"serviceproviders", "country", "provider", "gsm", "network-id"})) {
            provider().networks.push_back(
                {std::string(attribute(attributes, "mcc")), std::string(attribute(attributes, "mnc"))});
        } else if (at({"serviceproviders", "country", "provider", "gsm", "apn"})) {
            AccessPoint accessPoint;
            accessPoint.apn = attribute(attributes, "value");
            provider().accessPoints.push_back(std::move(accessPoint));
        } else if (at({"serviceproviders", "country", "provider", "gsm", "apn", "usage"})) {
            // usage is an element inside apn, so its type attribute goes to the access point
            // opened just before.
            provider().accessPoints.back().usage = attribute(attributes, "type");
        }
    }

    void endElement(std::string_view) override {
        // After a fault the stack may no longer match the open elements, so ends are ignored.
        if (!fault_.empty() || path_.empty()) return;
        if (at({"serviceproviders", "country", "provider", "name"})) {
            provider().names.back().text = trimmed(text_);
        } else if (path_.size() == 6 && startsWith({"serviceproviders", "country", "provider", "gsm", "apn"})) {
            if (std::string* field = apnField(path_.back())) *field = trimmed(text_);
        }
        path_.pop_back();
        text_.clear();
    }

    // Appended, because a parser may split one text into several calls.
    void text(std::string_view piece) override { text_ += piece; }

    const std::string& fault() const override { return fault_; }

    Database take() { return std::move(database_); }

private:
    // Whether the open elements begin with these.
    bool startsWith(std::initializer_list<std::string_view> names) const {
        return path_.size() >= names.size() && std::equal(names.begin(), names.end(), path_.begin());
    }

    // Whether the open elements are these.
    bool at(std::initializer_list<std::string_view> names) const {
        return path_.size() == names.size() && startsWith(names);
    }

    // Valid only on paths beneath a provider, where the start events have created both the country
    // and the provider.
    Provider& provider() { return database_.countries.back().providers.back(); }

    std::string* apnField(std::string_view name) {
        AccessPoint& accessPoint = provider().accessPoints.back();
        if (name == "name") return &accessPoint.name;
        if (name == "username") return &accessPoint.username;
        if (name == "password") return &accessPoint.password;
        if (name == "mmsc") return &accessPoint.mmsc;
        if (name == "mmsproxy") return &accessPoint.mmsproxy;
        return nullptr;
    }

    void fail(std::string why) {
        // Keeps the first fault, since later ones usually follow from it.
        if (fault_.empty()) fault_ = std::move(why);
    }

    std::vector<std::string> path_;
    std::string text_;
    std::string fault_;
    Database database_;
};

}  // namespace

// Returns a static empty string for a provider with no names, so the reference is always valid.
const std::string& Provider::name() const {
    static const std::string none;
    for (const ProviderName& each : names) {
        if (each.language.empty()) return each.text;
    }
    return names.empty() ? none : names.front().text;
}

Result<Database> parseProviderDatabase(std::string_view xml) {
    DatabaseBuilder builder;
    if (Result<void> parsed = parseXml(xml, builder); !parsed) return parsed.error();
    Database database = builder.take();
    // A well-formed document without any country is still refused.
    if (database.countries.empty()) return Error{"it names no country"};
    return database;
}

Result<Database> readProviderDatabase(const std::string& fileName) {
    const std::string head = "Cannot read the provider database \"" + fileName + "\": ";
    Result<std::string, FileError> bytes = readFileStart(fileName, 1, "", kDatabaseLimit);
    if (!bytes) {
        if (bytes.error().cause == FileCause::TooLarge) {
            // kDatabaseLimit is 16 << 20 bytes, so the message reads 16 MiB.
            return Error{head + "it is larger than " + std::to_string(kDatabaseLimit >> 20) +
                         " MiB, which no provider database is."};
        }
        // Other read failures use the shared file message, which carries its own wording instead
        // of head.
        return Error{readFailureMessage(bytes.error())};
    }
    Result<Database> database = parseProviderDatabase(bytes.value());
    // Parse errors are wrapped in head and end with a full stop.
    if (!database) return Error{head + database.error().message + "."};
    return database;
}

}  // namespace qx::providers
