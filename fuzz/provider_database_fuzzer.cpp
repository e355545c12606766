// The provider database reader takes any bytes: a file named with --providers-file may hold
// anything. It must answer with a database or an error with a reason, and every text it keeps
// is UTF-8, as the parser gives it; the MMS settings it derives are well-formed too.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_input.h"
#include "model/utf8.h"
#include "providers/provider_choice.h"
#include "providers/provider_database.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    const qx::Result<qx::providers::Database> database = qx::providers::parseProviderDatabase(xml);
    if (!database) {
        QX_FUZZ_CHECK(!database.error().message.empty());
        return 0;
    }
    QX_FUZZ_CHECK(!database.value().countries.empty());
    for (const qx::providers::Country& country : database.value().countries) {
        QX_FUZZ_CHECK(qx::isValidUtf8(country.code));
        for (const qx::providers::Provider& provider : country.providers) {
            QX_FUZZ_CHECK(qx::isValidUtf8(provider.name()));
            for (const qx::providers::AccessPoint& accessPoint : provider.accessPoints) {
                QX_FUZZ_CHECK(qx::isValidUtf8(accessPoint.apn) && qx::isValidUtf8(accessPoint.mmsc) &&
                              qx::isValidUtf8(accessPoint.mmsproxy));
            }
            if (const std::optional<qx::providers::MmsValues> mms = qx::providers::mmsValuesOf(provider)) {
                QX_FUZZ_CHECK(mms->ip.empty() == mms->port.empty() || mms->ip.empty());
            }
        }
    }
    return 0;
}
