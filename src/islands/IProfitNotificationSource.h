// What the island asks of a commercial building when it plans its notifications: whether a currency
// exchange runs in it, and the seconds until its profit (or its exchange) is ready. The buildings
// live above the islands and implement it.
#pragma once

namespace kor {

class IProfitNotificationSource {
public:
    virtual ~IProfitNotificationSource() = default;
    virtual bool ConvertsCurrency() const = 0;
    virtual double ProfitTimeLeft() const = 0;
};

}  // namespace kor
