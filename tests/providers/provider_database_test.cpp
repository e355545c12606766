// The provider database read from small files of its format: what is kept, what passes by, and
// the files that are not databases.
#include <gtest/gtest.h>

#include <string>

#include "providers/provider_database.h"
#include "support/temp_dir.h"

namespace qx::providers {
namespace {

using test::TempDir;
using test::writeBytes;

// Two countries in the file's own shape: a DOCTYPE, comments, names in several languages, an MMS
// proxy with and without its port, a CDMA network and plans that are not kept.
const std::string kDatabase = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE serviceproviders SYSTEM "serviceproviders.2.dtd">
<serviceproviders format="2.0">
<!-- Germany -->
<country code="de">
  <provider primary="true">
    <name>Vodafone</name>
    <name xml:lang="de">Vodafone Deutschland</name>
    <gsm>
      <network-id mcc="262" mnc="02"/>
      <network-id mcc="262" mnc="04"/>
      <apn value="web.vodafone.de">
        <usage type="internet"/>
        <name>Vodafone Internet</name>
        <dns>139.7.30.125</dns>
      </apn>
      <apn value="event.vodafone.de">
        <plan type="postpaid"/>
        <usage type="mms"/>
        <name>Vodafone MMS</name>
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
      <apn value="internet.eplus.de">
        <usage type="internet"/>
      </apn>
    </gsm>
    <cdma>
      <sid value="1"/>
    </cdma>
  </provider>
</country>
<country code="ma">
  <provider>
    <name xml:lang="fr">Maroc Telecom</name>
    <name xml:lang="ar">&#1575;&#1578;&#1589;&#1575;&#1604;&#1575;&#1578; &#1575;&#1604;&#1605;&#1594;&#1585;&#1576;</name>
    <gsm>
      <network-id mcc="604" mnc="01"/>
      <apn value="mms.iam.ma">
        <usage type="mms"/>
        <mmsc><![CDATA[http://mms:8002/]]></mmsc>
        <mmsproxy>10.16.35.50</mmsproxy>
      </apn>
    </gsm>
  </provider>
</country>
</serviceproviders>
)";

// The ASSERTs guard each index the following lines use, so a list that is too short stops the test
// instead of reading past it.
TEST(ProviderDatabase, KeepsCountriesProvidersNetworksAndAccessPoints) {
    const Result<Database> read = parseProviderDatabase(kDatabase);
    ASSERT_TRUE(read) << read.error().message;
    const Database& database = read.value();
    EXPECT_EQ(database.format, "2.0");
    ASSERT_EQ(database.countries.size(), 2u);

    const Country& germany = database.countries[0];
    // The file writes "de" in lowercase; the code is kept in uppercase.
    EXPECT_EQ(germany.code, "DE");
    ASSERT_EQ(germany.providers.size(), 2u);
    const Provider& vodafone = germany.providers[0];
    // Both names are kept in file order, and name() gives the first one.
    EXPECT_EQ(vodafone.name(), "Vodafone");
    ASSERT_EQ(vodafone.names.size(), 2u);
    EXPECT_EQ(vodafone.names[1].text, "Vodafone Deutschland");
    EXPECT_EQ(vodafone.names[1].language, "de");
    // Both network-id elements are kept in order; index 1 is the second, and its mnc keeps its
    // leading zero as text.
    ASSERT_EQ(vodafone.networks.size(), 2u);
    EXPECT_EQ(vodafone.networks[1].mcc, "262");
    EXPECT_EQ(vodafone.networks[1].mnc, "04");
    ASSERT_EQ(vodafone.accessPoints.size(), 2u);
    // The internet access point has no mmsc and reports no MMS.
    EXPECT_FALSE(vodafone.accessPoints[0].hasMms());
    EXPECT_EQ(vodafone.accessPoints[0].name, "Vodafone Internet");
    // The plan element ahead of usage does not keep the fields after it from being read.
    const AccessPoint& mms = vodafone.accessPoints[1];
    EXPECT_TRUE(mms.hasMms());
    EXPECT_EQ(mms.apn, "event.vodafone.de");
    EXPECT_EQ(mms.usage, "mms");
    EXPECT_EQ(mms.name, "Vodafone MMS");
    EXPECT_EQ(mms.username, "vodafone");
    EXPECT_EQ(mms.password, "vodafone");
    EXPECT_EQ(mms.mmsc, "http://139.7.24.1/servlets/mms");
    // The proxy keeps its ":80" in one string, not split into host and port.
    EXPECT_EQ(mms.mmsproxy, "139.7.29.17:80");

    // Blau's cdma block adds no access point: only its one gsm apn is kept.
    const Provider& blau = germany.providers[1];
    EXPECT_EQ(blau.name(), "Blau");
    ASSERT_EQ(blau.accessPoints.size(), 1u);
    EXPECT_EQ(blau.accessPoints[0].usage, "internet");

    // Names only in languages: the first stands for the provider; character references and
    // CDATA arrive as text.
    const Provider& maroc = database.countries[1].providers.at(0);
    EXPECT_EQ(maroc.name(), "Maroc Telecom");
    // Character references arrive decoded, as UTF-8 text.
    EXPECT_EQ(maroc.names.at(1).text, "اتصالات المغرب");
    EXPECT_EQ(maroc.accessPoints.at(0).mmsc, "http://mms:8002/");
    EXPECT_EQ(maroc.accessPoints.at(0).mmsproxy, "10.16.35.50");
}

// What is not a database is refused with a reason, never a crash or a partial database.
TEST(ProviderDatabase, RefusesWhatIsNotADatabase) {
    // Opens 101 elements and closes none; the case expects a message that only begins with "it",
    // so it passes whether the depth or the missing end tags are given as the reason.
    std::string deep = "<serviceproviders>";
    for (int i = 0; i < 100; ++i) deep += "<country>";
    // Each case pairs an input with the start of the message it must produce: "truncated" cuts
    // kDatabase in half so its root never closes, and "empty" has no root at all.
    const struct {
        const char* name;
        std::string xml;
        std::string begins;  // how the message begins
    } cases[] = {
        {"malformed", "<serviceproviders><country code=\"de\"></provider></serviceproviders>",
         "it is not well-formed XML"},
        {"truncated", kDatabase.substr(0, kDatabase.size() / 2), "it is not well-formed XML"},
        {"empty", "", "it is not well-formed XML"},
        {"another root", "<html><body/></html>", "its top element is <html>, not <serviceproviders>"},
        {"no country", "<serviceproviders format=\"2.0\"/>", "it names no country"},
        {"nested too deep", deep, "it"},
    };
    // Only the message's start is compared, so the parser may add detail after it; ASSERT_FALSE
    // stops before error() is read on a success.
    for (const auto& c : cases) {
        const Result<Database> read = parseProviderDatabase(c.xml);
        ASSERT_FALSE(read) << c.name;
        EXPECT_EQ(read.error().message.substr(0, c.begins.size()), c.begins) << c.name << ": " << read.error().message;
    }
}

// Each step fails at a different stage, opening, parsing and size, and every message must name the
// file's path.
TEST(ProviderDatabase, FileErrorsNameTheFile) {
    TempDir dir;
    const std::string missing = dir.file("missing.xml");
    // A file that does not exist still gives an error that contains its path.
    const Result<Database> none = readProviderDatabase(missing);
    ASSERT_FALSE(none);
    EXPECT_NE(none.error().message.find(missing), std::string::npos) << none.error().message;

    const std::string broken = dir.file("broken.xml");
    // The unclosed XML read from disk: the message begins with the quoted path and then the
    // parser's reason.
    writeBytes(broken, "<serviceproviders><country>");
    const Result<Database> bad = readProviderDatabase(broken);
    ASSERT_FALSE(bad);
    const std::string head = "Cannot read the provider database \"" + broken + "\": it is not well-formed XML";
    EXPECT_EQ(bad.error().message.substr(0, head.size()), head);

    const std::string huge = dir.file("huge.xml");
    // One byte over kDatabaseLimit, all spaces, so the size is the only possible reason; here the
    // whole message is compared.
    writeBytes(huge, std::string(kDatabaseLimit + 1, ' '));
    const Result<Database> large = readProviderDatabase(huge);
    ASSERT_FALSE(large);
    EXPECT_EQ(large.error().message, "Cannot read the provider database \"" + huge +
                                         "\": it is larger than 16 MiB, which no provider database is.");

    // The same text that parses in memory also parses from disk.
    const std::string good = dir.file("serviceproviders.xml");
    writeBytes(good, kDatabase);
    const Result<Database> read = readProviderDatabase(good);
    ASSERT_TRUE(read) << read.error().message;
    EXPECT_EQ(read.value().countries.size(), 2u);
}

}  // namespace
}  // namespace qx::providers
