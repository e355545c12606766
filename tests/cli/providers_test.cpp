// "qx410-ini providers" on a small database of the public format.
#include <gtest/gtest.h>

#include "catalogue/operator_catalogue.h"
#include "cli_run.h"
#include "providers/country_codes.h"
#include "support/temp_dir.h"

namespace qx {
namespace {

using test::ProgramRun;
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
    <name>Blau</name>
    <gsm>
      <network-id mcc="262" mnc="07"/>
      <apn value="internet.eplus.de"><usage type="internet"/></apn>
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

class CliProviders : public testing::Test {
protected:
    CliProviders() { writeBytes(file_, kDatabase); }

    ProgramRun providers(std::vector<std::string> arguments) const {
        arguments.insert(arguments.begin(), "providers");
        arguments.insert(arguments.end(), {"--providers-file", file_});
        return runCli(arguments);
    }

    TempDir dir_;
    std::string file_ = utf8(dir_.path() / "serviceproviders.xml");
};

TEST_F(CliProviders, ListsACountrysOperatorsWithTheirMmsSettings) {
    const ProgramRun all = providers({"DE"});
    EXPECT_EQ(all.exitCode, 0) << all.err;
    EXPECT_EQ(all.out,
              "Germany (DE)\n"
              "  Vodafone  262-02\n"
              "    MMS  APN event.vodafone.de  server http://139.7.24.1/servlets/mms  proxy 139.7.29.17:80  user "
              "vodafone  password vodafone\n"
              "  Blau  262-07\n"
              "    no MMS settings\n");
    // By the catalogue's own name, however it spells it, and only those with MMS settings.
    for (const char* country : {"de", "Germany", "GERMANY"}) {
        const ProgramRun mms = providers({country, "--mms"});
        EXPECT_EQ(mms.exitCode, 0) << country << ": " << mms.err;
        EXPECT_EQ(mms.out.find("Blau"), std::string::npos) << country;
        EXPECT_NE(mms.out.find("Vodafone"), std::string::npos) << country;
    }
    const ProgramRun spelt = providers({"Sanit Vincent and the Grenadines"});
    EXPECT_EQ(spelt.exitCode, 0) << spelt.err;
    EXPECT_EQ(spelt.out,
              "Sanit Vincent and the Grenadines (VC)\n"
              "  Digicel  360-070\n"
              "    MMS  APN wap.digicelvc.com  server http://mmc.digicelvc.com/servlets/mms  proxy 172.16.7.12\n");
}

TEST_F(CliProviders, JsonHasOneObjectForEachOperator) {
    const ProgramRun run = providers({"--json", "--mms"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const nlohmann::ordered_json parsed = test::parsedJson(run.out);
    ASSERT_EQ(parsed.size(), 2u) << run.out;
    EXPECT_EQ(parsed[0]["country"], "DE");
    EXPECT_EQ(parsed[0]["provider"], "Vodafone");
    EXPECT_EQ(parsed[0]["networks"], nlohmann::ordered_json::array({"262-02"}));
    EXPECT_EQ(parsed[0]["mms"][0]["mmsproxy"], "139.7.29.17:80");
    EXPECT_EQ(parsed[1]["country"], "VC");
    EXPECT_EQ(parsed[1]["mms"][0]["username"], "");
}

TEST_F(CliProviders, UnknownCountryAndBadDatabaseAreUserErrors) {
    const ProgramRun unknown = providers({"Atlantis"});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_EQ(unknown.err,
              "qx410-ini: \"Atlantis\" is neither an ISO country code nor a country of \"qx410-ini "
              "countries --all\"\n");
    const ProgramRun absent = providers({"FR"});
    EXPECT_EQ(absent.exitCode, 1);
    EXPECT_EQ(absent.err, "qx410-ini: the provider database has no operator of \"FR\"\n");

    writeBytes(file_, kDatabase.substr(0, 300));
    const ProgramRun truncated = providers({"DE"});
    EXPECT_EQ(truncated.exitCode, 1);
    EXPECT_EQ(truncated.out, "");
    EXPECT_EQ(truncated.err.rfind(
                  "qx410-ini: Cannot read the provider database \"" + file_ + "\": it is not well-formed XML", 0),
              0u)
        << truncated.err;
}

// Every country of the operator catalogue has its ISO code, and the code leads back to it.
TEST(ProviderCountryCodes, EveryCatalogueCountryHasItsCode) {
    for (const CountryOperators& entry : OperatorCatalogue::operatorLists()) {
        const std::optional<std::string> code = providers::countryCode(entry.country);
        ASSERT_TRUE(code) << entry.country;
        EXPECT_EQ(code->size(), 2u) << entry.country;
        EXPECT_EQ(providers::catalogueName(*code), entry.country) << *code;
    }
    EXPECT_EQ(providers::countryCode("Arub"), "AW");
    EXPECT_EQ(providers::countryCode("gb"), "GB");
    EXPECT_EQ(providers::countryCode("Aruba"), std::nullopt);
    EXPECT_EQ(providers::countryCode("D3"), std::nullopt);
}

}  // namespace
}  // namespace qx
