/*
 * Builds the fixed list of products on sale, each with its store id, name, description and price.
 * The constructor turns one price in yuan into the two stored amounts, and PriceTable makes the
 * rows once and hands out the same list on every call.
 */
#include "publisher/payment/PayProduct.h"

#include <utility>

namespace kor {

// The yuan price is stored as given and, multiplied by PaymentAmountPerYuan, in price_ZD, so a row
// states its price only once and the two cannot disagree. An empty description becomes the text
// "EMPTY"; the parameter is tested before it is moved from. The initialisers read the parameters
// and not other members, so the order in which the members are declared does not matter.
PayProduct::PayProduct(std::string productIdentifier, std::string name, std::string description, std::int32_t yuan)
    : productId(std::move(productIdentifier)),
      productName(std::move(name)),
      productDesc(description.empty() ? std::string("EMPTY") : std::move(description)),
      price(yuan),
      price_ZD(yuan * PaymentAmountPerYuan) {}

// The rows are built on the first call and live until the program ends, so a caller may keep the
// reference or pointers to rows. The list is const, and a caller that needs changed rows must copy
// them.
const std::vector<PayProduct>& PayProduct::PriceTable() {
    // Each row gives id, name, description and yuan. A ".sale" row costs the same as the row above
    // it but names twice the amount, while its id keeps the base amount: "gold.50.sale" is 100
    // coins for 6 yuan. The number in an id is therefore neither the amount granted nor the price:
    // "crane.7" costs 4 yuan. An ".oto" chest shares name and price with its plain row and differs
    // in id and description, so the name alone does not identify a product.
    static const std::vector<PayProduct> table{
        PayProduct("kor5.pp4.gold.50", "50 gold coins", "50金币", 6),
        PayProduct("kor5.pp4.gold.50.sale", "100 gold coins", "100金币", 6),
        PayProduct("kor5.pp4.gold.200", "200 gold coins", "200金币", 18),
        PayProduct("kor5.pp4.gold.200.sale", "400 gold coins", "400金币", 18),
        PayProduct("kor5.pp4.gold.650", "650 gold coins", "650金币", 58),
        PayProduct("kor5.pp4.gold.650.sale", "1300 gold coins", "1300金币", 58),
        PayProduct("kor5.pp4.gold.1750", "1750 gold coins", "1750金币", 128),
        PayProduct("kor5.pp4.gold.1750.sale", "3500 gold coins", "3500金币", 128),
        PayProduct("kor5.pp4.cash.2500000", "2.5 million cash", "250万现款", 6),
        PayProduct("kor5.pp4.cash.2500000.sale", "5 million cash", "500万现款", 6),
        PayProduct("kor5.pp4.cash.10000000", "10 million cash", "一千万现款", 9),
        PayProduct("kor5.pp4.cash.10000000.sale", "20 million cash", "二千万现款", 9),
        PayProduct("kor5.pp4.cash.35000000", "35 million cash", "3500万现款", 18),
        PayProduct("kor5.pp4.cash.35000000.sale", "70 million cash", "7000万现款", 18),
        PayProduct("kor5.pp4.cash.90000000", "90 million cash", "9000万现款", 48),
        PayProduct("kor5.pp4.cash.90000000.sale", "180 million cash", "1.8亿现款", 48),
        PayProduct("kor5.pp4.landmark.china", "中国地标", "中国地标", 49),
        PayProduct("kor5.pp4.landmark.russia", "俄罗斯地标", "俄罗斯地标", 49),
        PayProduct("kor5.pp4.landmark.south", "南极地标", "南极地标", 49),
        PayProduct("kor5.pp4.landmark.indonesia", "印度尼西亚地标", "印度尼西亚地标", 49),
        PayProduct("kor5.pp4.landmark.india", "印度地标", "印度地标", 49),
        PayProduct("kor5.pp4.landmark.turkey", "火鸡地标", "火鸡地标", 49),
        PayProduct("kor5.pp4.landmark.egypt", "埃及地标", "埃及地标", 49),
        PayProduct("kor5.pp4.landmark.mexico", "墨西哥地标", "墨西哥地标", 49),
        PayProduct("kor5.pp4.landmark.brazil", "巴西地标", "巴西地标", 49),
        PayProduct("kor5.pp4.landmark.germany", "德国地标", "德国地标", 49),
        PayProduct("kor5.pp4.landmark.italy", "意大利地标", "意大利地标", 49),
        PayProduct("kor5.pp4.landmark.japan", "日本地标", "日本地标", 49),
        PayProduct("kor5.pp4.landmark.france", "法国地标", "法国地标", 49),
        PayProduct("kor5.pp4.landmark.thailand", "泰国地标", "泰国地标", 49),
        PayProduct("kor5.pp4.landmark.sweden", "瑞典地标", "瑞典地标", 49),
        PayProduct("kor5.pp4.landmark.usa", "美国地标", "美国地标", 49),
        PayProduct("kor5.pp4.landmark.britain", "英国地标", "英国地标", 49),
        PayProduct("kor5.pp4.landmark.netherlands", "荷兰地标", "荷兰地标", 49),
        PayProduct("kor5.pp4.landmark.phillippines", "菲律宾地标", "菲律宾地标", 49),
        PayProduct("kor5.pp4.landmark.spain", "西班牙地标", "西班牙地标", 49),
        PayProduct("kor5.pp4.chest.platinum.oto", "Diamond treasure chest", "钻石oto", 30),
        PayProduct("kor5.pp4.chest.platinum", "Diamond treasure chest", "钻石宝箱", 30),
        PayProduct("kor5.pp4.chest.gold.oto", "Gold treasure chest", "金箱oto", 12),
        PayProduct("kor5.pp4.chest.gold", "Gold treasure chest", "金色宝箱", 12),
        PayProduct("kor5.pp4.chest.silver.oto", "Silver treasure chest", "银箱oto", 6),
        PayProduct("kor5.pp4.chest.silver", "Silver treasure chest", "银色宝箱", 6),
        PayProduct("kor5.pp4.crane.1", "起重机1", "起重机1", 1),
        PayProduct("kor5.pp4.crane.2", "起重机2", "起重机2", 2),
        PayProduct("kor5.pp4.crane.4", "起重机4", "起重机4", 3),
        PayProduct("kor5.pp4.crane.7", "起重机7", "起重机7", 4),
        PayProduct("kor5.pp4.craneoffer.2double", "craneoffer.2double", "craneoffer.2double", 2),
        PayProduct("kor5.pp4.craneoffer.2", "craneoffer.2", "craneoffer.2", 3),
        PayProduct("kor5.pp4.craneoffer.4", "craneoffer.4", "craneoffer.4", 3),
        PayProduct("kor5.pp4.flyingstartdeal", "flyingstartdeal", "flyingstartdeal", 1),
        PayProduct("kor5.pp4.flyingstartdealalternative", "flyingstartdealalternative", "flyingstartdealalternative", 3),
        PayProduct("kor5.pp4.starterdeal.cash", "starterdeal.cash", "starterdeal.cash", 2),
        PayProduct("kor5.pp4.starterdeal.gold", "starterdeal.gold", "starterdeal.gold", 3),
    };
    // Returns a reference to the static list, so no rows are copied here.
    return table;
}

}  // namespace kor
