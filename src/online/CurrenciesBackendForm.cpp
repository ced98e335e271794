// The backend form of currencies (gifts between friends). It lives with the backend client's
// data object so that the economy does not depend on the online services.
#include <variant>

#include "currency/Currencies.h"
#include "engine/core/Log.h"
#include "online/GSData.h"

namespace kor {

GSData Currencies::ToGSData() const {
    GSData data;
    for (const Entry& entry : *this) data.AddNumber(entry.Name, entry.Value);
    return data;
}

Currencies Currencies::Parse(const GSData& data) {
    Currencies result;
    for (const GSData::Entry& entry : data.BaseData()) {
        const double* number = std::get_if<double>(&entry.Data);
        if (!number) {
            engine::Log::Error(std::string("GS Currency value can not be converted to dobule: ") +
                               GSData::TypeName(entry.Data));
            continue;
        }
        if (entry.Key == "Cash" || entry.Key == "Gold" || entry.Key == "GoldKey" || entry.Key == "SilverKey" ||
            entry.Key == "Token") {
            try {
                result.SetValue(entry.Key, Decimal::FromDouble(*number));
            } catch (const DecimalOverflowError&) {
                // NaN, infinities and amounts beyond the decimal range cannot be gifts.
                engine::Log::Error("GS Currency value can not be converted to decimal: " + entry.Key);
            }
        } else {
            engine::Log::Error("Unknown currency type in GS Currency: " + entry.Key);
        }
    }
    return result;
}

}  // namespace kor
