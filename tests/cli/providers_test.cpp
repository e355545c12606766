// "qx410-ini providers" on a small database of the public format.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "catalogue/operator_catalogue.h"
#include "model/code_page.h"
#include "model/config_file_writer.h"
#include "cli_run.h"
#include "providers/country_codes.h"
#include "support/headless_run.h"
#include "support/temp_dir.h"

namespace qx {
namespace {

using test::HeadlessRun;
using test::pick;
using test::ProgramRun;
using test::readBytes;
using test::runCli;
using test::TempDir;
using test::utf8;
using test::writeBytes;

const std::string kDatabase = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE serviceproviders SYSTEM "serviceproviders.2.dtd">
<serviceproviders format="2.0">
<country code="de">
  <provider>
    <name>Vodafone</name>
    <gsm>
      <network-id mcc="262" mnc="02"/>
      <apn value="web.vodafone.de"><usage type="internet"/></apn>
      <apn value="event.vodafone.de">
        <usage type="mms"/>
        <username>vodafone</username>
        <password>vodafone</password>
        <mmsc>http://139.7.24.1/servlets/mms</mmsc>
        <mmsproxy>139.7.29.17:80</mmsproxy>
      </apn>
    </gsm>
  </provider>
  <provider>
    <name>T-Mobile</name>
    <gsm>
      <network-id mcc="262" mnc="01"/>
      <apn value="internet.telekom">
        <usage type="mms"/>
        <mmsc>http://mms.t-mobile.de/servlets/mms</mmsc>
        <mmsproxy>10.0.0.1:80</mmsproxy>
      </apn>
    </gsm>
  </provider>
  <provider>
    <name>Blau</name>
    <gsm>
      <network-id mcc="262" mnc="07"/>
      <apn value="internet.eplus.de"><usage type="internet"/></apn>
    </gsm>
  </provider>
</country>
<country code="pl">
  <provider>
    <name>Plüs</name>
    <gsm>
      <network-id mcc="260" mnc="01"/>
      <apn value="mms.plüs">
        <usage type="internet"/>
        <mmsc>HTTP://mms.plus.pl/</mmsc>
        <mmsproxy>212.2.96.16</mmsproxy>
      </apn>
    </gsm>
  </provider>
</country>
<country code="vc">
  <provider>
    <name>Digicel</name>
    <gsm>
      <network-id mcc="360" mnc="070"/>
      <apn value="wap.digicelvc.com">
        <mmsc>http://mmc.digicelvc.com/servlets/mms</mmsc>
        <mmsproxy>172.16.7.12</mmsproxy>
      </apn>
    </gsm>
  </provider>
</country>
</serviceproviders>
)";

// Gives the bytes that the APN should have in the file. Code page 0 marks a case that writes the
// UTF-8 text unchanged. Otherwise the text is converted, and a failed conversion gives a marker
// naming the code page, which then shows up in the failed comparison.
std::string inCodePage(const std::string& text, unsigned codePage) {
    if (codePage == 0) return text;
    const Result<std::string> bytes = toCodePage(text, codePage);
    return bytes ? bytes.value() : "(not in code page " + std::to_string(codePage) + ")";
}

class CliProviders : public testing::Test {
protected:
    // Stamps the database with a fixed modification time, because the stale-card message in the
    // check test prints the database's date. The path is built from a u8string so that the UTF-8
    // bytes of file_ are read as UTF-8 and not in the native narrow encoding.
    CliProviders() {
        writeBytes(file_, kDatabase);
        using namespace std::chrono;
        std::filesystem::last_write_time(std::filesystem::path(std::u8string(file_.begin(), file_.end())),
                                         file_clock::from_sys(sys_seconds{sys_days{year{2023} / April / 16}}));
    }

    // Puts the subcommand first and appends --providers-file with the fixture's file, so every run
    // reads kDatabase and nothing else. The arguments are taken by value because both inserts
    // change them.
    ProgramRun providers(std::vector<std::string> arguments, const std::string& command = "providers",
                         const std::string& locale = test::kPlainLocale) const {
        arguments.insert(arguments.begin(), command);
        arguments.insert(arguments.end(), {"--providers-file", file_});
        return runCli(arguments, locale);
    }

    // dir_ is declared before file_, so it is constructed first; the initializer of file_ calls
    // dir_.path(), and swapping the two would read a TempDir that has not been built yet.
    TempDir dir_;
    std::string file_ = utf8(dir_.path() / "serviceproviders.xml");
};

TEST_F(CliProviders, ListsACountrysOperatorsWithTheirMmsSettings) {
    // An upper-case ISO code selects the country. Operators come in database order with MCC-MNC,
    // and user and password appear only on an APN that has them.
    const ProgramRun all = providers({"DE"});
    EXPECT_EQ(all.exitCode, 0) << all.err;
    EXPECT_EQ(all.out,
              "Germany (DE)\n"
              "  Vodafone  262-02\n"
              "    MMS  APN event.vodafone.de  server http://139.7.24.1/servlets/mms  proxy 139.7.29.17:80  user "
              "vodafone  password vodafone\n"
              "  T-Mobile  262-01\n"
              "    MMS  APN internet.telekom  server http://mms.t-mobile.de/servlets/mms  proxy 10.0.0.1:80\n"
              "  Blau  262-07\n"
              "    no MMS settings\n");
    // By the catalogue's own name, however it spells it, and only those with MMS settings.
    for (const char* country : {"de", "Germany", "GERMANY"}) {
        // --mms drops an operator with no MMS APN, so the German operator with only an internet
        // APN must vanish while the first one stays. The lookup also ignores the case of the code
        // and of the name.
        const ProgramRun mms = providers({country, "--mms"});
        EXPECT_EQ(mms.exitCode, 0) << country << ": " << mms.err;
        EXPECT_EQ(mms.out.find("Blau"), std::string::npos) << country;
        EXPECT_NE(mms.out.find("Vodafone"), std::string::npos) << country;
    }
    // The catalogue's name is taken as spelt and echoed in the heading; its code VC leads to the
    // operator whose APN has no usage element.
    const ProgramRun spelt = providers({"Sanit Vincent and the Grenadines"});
    EXPECT_EQ(spelt.exitCode, 0) << spelt.err;
    EXPECT_EQ(spelt.out,
              "Sanit Vincent and the Grenadines (VC)\n"
              "  Digicel  360-070\n"
              "    MMS  APN wap.digicelvc.com  server http://mmc.digicelvc.com/servlets/mms  proxy 172.16.7.12\n");
}

TEST_F(CliProviders, JsonHasOneObjectForEachOperator) {
    // With no country every operator in the database is listed. --mms keeps two German operators
    // plus the Polish and VC ones, which is 4.
    const ProgramRun run = providers({"--json", "--mms"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::ordered_json parsed = test::parsedJson(run.out);
    ASSERT_EQ(parsed.size(), 4u) << run.out;
    EXPECT_EQ(parsed[0]["country"], "DE");
    EXPECT_EQ(parsed[0]["provider"], "Vodafone");
    EXPECT_EQ(parsed[0]["networks"], nlohmann::ordered_json::array({"262-02"}));
    EXPECT_EQ(parsed[0]["mms"][0]["mmsproxy"], "139.7.29.17:80");
    EXPECT_EQ(parsed[1]["provider"], "T-Mobile");
    EXPECT_EQ(parsed[2]["provider"], "Plüs");
    EXPECT_EQ(parsed[3]["country"], "VC");
    // A username that the database lacks comes out as an empty string, not as a missing member.
    EXPECT_EQ(parsed[3]["mms"][0]["username"], "");
}

TEST_F(CliProviders, UnknownCountryAndBadDatabaseAreUserErrors) {
    // A name that is neither a two-letter code nor a catalogue country is rejected before the
    // database is searched.
    const ProgramRun unknown = providers({"Atlantis"});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_EQ(unknown.err,
              "qx410-ini: \"Atlantis\" is neither an ISO country code nor a country of \"qx410-ini "
              "countries --all\"\n");
    // FR is a valid code, but no operator of the database has it; this gives a different message
    // with the same exit status 1.
    const ProgramRun absent = providers({"FR"});
    EXPECT_EQ(absent.exitCode, 1);
    EXPECT_EQ(absent.err, "qx410-ini: the provider database has no operator of \"FR\"\n");

    // The first 300 bytes cut the XML partway through. The message is matched only as a prefix
    // (rfind at 0) because the parser's details follow it.
    writeBytes(file_, kDatabase.substr(0, 300));
    const ProgramRun truncated = providers({"DE"});
    EXPECT_EQ(truncated.exitCode, 1);
    EXPECT_EQ(truncated.out, "");
    EXPECT_EQ(truncated.err.rfind(
                  "qx410-ini: Cannot read the provider database \"" + file_ + "\": it is not well-formed XML", 0),
              0u)
        << truncated.err;
}

// "generate --provider" types the database's settings in Manual mode: the file is the one the
// window writes after the same typing, in the locale's code page. The server loses its "http://"
// as the catalogue writes its servers; a proxy without a port gets 80.
TEST_F(CliProviders, GenerateTypesTheDatabasesSettingsInManualMode) {
    // codePage 0 means the locale writes UTF-8, so the APN is expected unchanged. url, apn, ip and
    // port are what the window is typed with and what the file's first lines must hold.
    const struct {
        std::vector<std::string> pick;
        std::string locale;
        unsigned codePage;
        std::string url, apn, ip, port;
    } cases[] = {
        {{"--provider", "DE:Vodafone"},
         test::kPlainLocale,
         0,
         "139.7.24.1/servlets/mms",
         "event.vodafone.de",
         "139.7.29.17",
         "80"},
        {{"--provider", "vodafone"},
         "zh_CN.UTF-8",
         936,
         "139.7.24.1/servlets/mms",
         "event.vodafone.de",
         "139.7.29.17",
         "80"},
        {{"--network", "360-070"},
         test::kPlainLocale,
         0,
         "mmc.digicelvc.com/servlets/mms",
         "wap.digicelvc.com",
         "172.16.7.12",
         "80"},
        {{"--provider", "PL:Plüs"}, test::kPlainLocale, 1252, "mms.plus.pl/", "mms.plüs", "212.2.96.16", "80"},
        {{"--network", "26001"}, "zh_CN.UTF-8", 936, "mms.plus.pl/", "mms.plüs", "212.2.96.16", "80"},
    };
    for (const auto& c : cases) {
        const std::string name = c.pick[1] + " in " + c.locale;
        // A case bound to a code page runs only when this run's code page, queried under the
        // case's locale, is that one, and the locale is installed.
        if (c.codePage != 0) {
            const test::ScopedEnvironment locale(test::localeSettings(c.locale));
            // Each run of the tests has one code page on Windows; a locale may not be installed.
            if (test::modelCodePage() != c.codePage || !test::localeAvailable(c.locale)) continue;
        }
        TempDir cliFolder;
        std::vector<std::string> arguments = c.pick;
        // The folder goes last, with a trailing separator, as the positional output folder. Phone
        // "1" and email "e" match what is typed into the window below.
        arguments.insert(arguments.end(), {"--phone", "1", "--email", "e", utf8(cliFolder.path()) + kNativeSeparator});
        const ProgramRun cli = providers(arguments, "generate", c.locale);
        ASSERT_EQ(cli.exitCode, 0) << name << ": " << cli.err;

        // The window writes into its own folder under the same locale and is typed the same values
        // in Manual mode. The whole file is then compared byte for byte, including the fields
        // after Phone1.
        TempDir windowFolder;
        {
            const test::ScopedEnvironment locale(test::localeSettings(c.locale));
            HeadlessRun run;
            Form5& window = run.openSettings();
            pick(window, Form5Control::Combo2, "Manual");
            window.textEdited(Form5Control::Text4, c.url);
            window.textEdited(Form5Control::Text1, c.apn);
            window.textEdited(Form5Control::Text5, c.ip);
            window.textEdited(Form5Control::Text6, c.port);
            window.textEdited(Form5Control::Text7, "1");
            window.textEdited(Form5Control::Text12, "e");
            window.textEdited(Form5Control::Text17, utf8(windowFolder.path()) + kNativeSeparator);
            window.clicked(Form5Control::Command2);
            ASSERT_EQ(run.platform.messages, std::vector<std::string>{"Create configure file success."}) << name;
        }
        const std::string file = readBytes(cliFolder.path() / "MMS.INI");
        EXPECT_EQ(file, readBytes(windowFolder.path() / "MMS.INI")) << name;
        // Only the head of the file, up to Phone1, is spelt out: CRLF lines, and the APN in the
        // locale's code page. A cut like "26001" resolves to the same Polish operator as
        // "PL:Plüs".
        EXPECT_EQ(file.substr(0, file.find("Phone1")), "[MMS]\r\nURL=" + c.url +
                                                           "\r\nAPN=" + inCodePage(c.apn, c.codePage) +
                                                           "\r\nIP=" + c.ip + "\r\nPort=" + c.port + "\r\n")
            << name;
    }
}

TEST_F(CliProviders, GenerateWritesNothingForAnOperatorItCannotPick) {
    const struct {
        std::vector<std::string> pick;
        std::string message;
    } cases[] = {
        {{"--provider", "Blau"}, "qx410-ini: the provider database has no MMS settings for \"Blau\" (DE, 262-07)\n"},
        {{"--provider", "Atlantis Mobile"},
         "qx410-ini: the provider database has no operator named \"Atlantis Mobile\"; \"qx410-ini providers "
         "COUNTRY\" lists them, and \"CC:NAME\" (such as \"DE:Vodafone\") names one of a country\n"},
        {{"--network", "262"}, "qx410-ini: \"262\" is not MCC and MNC, such as 26202 or 262-02\n"},
        {{"--network", "262-99"},
         "qx410-ini: the provider database has no operator on the network 262-99; --provider names one of them\n"},
    };
    // Each case gets a fresh folder. An empty listing afterwards shows that a refused pick writes
    // no file at all, not even a partial one.
    for (const auto& c : cases) {
        TempDir folder;
        std::vector<std::string> arguments = c.pick;
        arguments.insert(arguments.end(), {"--phone", "1", "--email", "e", utf8(folder.path()) + kNativeSeparator});
        const ProgramRun run = providers(arguments, "generate");
        EXPECT_EQ(run.exitCode, 1) << c.pick[1];
        EXPECT_EQ(run.err, c.message);
        EXPECT_EQ(test::listFolder(folder.path()), "") << c.pick[1];
    }
}

// "check" tells a card written from the database from one whose built-in preset the database has
// moved on from, and says what the database has now.
TEST_F(CliProviders, CheckTellsACurrentCardFromAStaleOne) {
    TempDir card;
    const std::string folder = utf8(card.path());
    // A card generated from the database, then checked by its folder: exit 0, and the database
    // names the same operator.
    ASSERT_EQ(providers({"--provider", "DE:Vodafone", "--phone", "1", "--email", "e", folder}, "generate").exitCode, 0);
    const ProgramRun current = providers({folder}, "check");
    EXPECT_EQ(current.exitCode, 0) << current.err;
    EXPECT_EQ(current.out,
              "On the card:       URL=139.7.24.1/servlets/mms  APN=event.vodafone.de  IP=139.7.29.17  Port=80\n"
              "Built-in preset:   Germany / Vodafone\n"
              "Provider database: \"Vodafone\" (DE, 262-02)\n");

    // Overwrites the card from the built-in catalogue preset without the database, so its APN, IP
    // and port differ from what the database now has.
    ASSERT_EQ(
        runCli({"generate", "--country", "Germany", "--operator", "T-Mobile", "--phone", "1", "--email", "e", folder})
            .exitCode,
        0);
    // check also takes the file path itself. Exit 3 marks a stale card: two catalogue presets
    // share these settings, and the last line gives the database's current settings with the date
    // that the constructor stamped.
    const ProgramRun stale = providers({utf8(card.path() / "MMS.INI")}, "check");
    EXPECT_EQ(stale.exitCode, 3) << stale.err;
    EXPECT_EQ(stale.out,
              "On the card:       URL=mms.t-mobile.de/servlets/mms  APN=internet.t-mobile  IP=172.28.23.131  "
              "Port=8008\n"
              "Built-in preset:   Germany / T -Mobile(Prepaid), Germany / T-Mobile\n"
              "Provider database: no operator has these settings\n"
              "The database of 2023-04-16 has \"T-Mobile\" (DE, 262-01): URL=mms.t-mobile.de/servlets/mms  "
              "APN=internet.telekom  IP=10.0.0.1  Port=80\n");

    // A path that does not exist is a user error (exit 1) with nothing on stdout.
    const ProgramRun missing = providers({utf8(card.path() / "none")}, "check");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.out, "");
}

// Every country of the operator catalogue has its ISO code, and the code leads back to it.
TEST(ProviderCountryCodes, EveryCatalogueCountryHasItsCode) {
    // Round trip: each catalogue country gets a two-letter code, and catalogueName on that code
    // gives back the catalogue's exact spelling.
    for (const CountryOperators& entry : OperatorCatalogue::operatorLists()) {
        const std::optional<std::string> code = providers::countryCode(entry.country);
        ASSERT_TRUE(code) << entry.country;
        EXPECT_EQ(code->size(), 2u) << entry.country;
        EXPECT_EQ(providers::catalogueName(*code), entry.country) << *code;
    }
    // Only the catalogue's own spelling maps to a code, so "Aruba" finds nothing. A lower-case
    // code comes back upper-cased, and "D3" is not a code.
    EXPECT_EQ(providers::countryCode("Arub"), "AW");
    EXPECT_EQ(providers::countryCode("gb"), "GB");
    EXPECT_EQ(providers::countryCode("Aruba"), std::nullopt);
    EXPECT_EQ(providers::countryCode("D3"), std::nullopt);
}

}  // namespace
}  // namespace qx
