/*
 * Gives every catalogue item and every map a fixed text key for the side record, and turns a key
 * back into its item or map. Item keys live in one constant table of id and key pairs that is
 * checked at compile time, and both item lookups scan that table in order. Map keys are not held
 * here: they are read from the `kMaps` rows, and a map is named by its row. A key this version
 * does not know gives no value, so the reader can skip that entry.
 */
#include "saved/stable_keys.h"

#include <algorithm>
#include <array>
#include <utility>

#include "world/maps.h"

namespace mochuan {
namespace {

// By id, not by position: inserting an item into the catalogue must not move any other item's key.
// clang-format off
constexpr std::pair<ItemId, std::string_view> kItemKeys[] = {
    {ItemId::FubenTiaozhanjuan, "fuben_tiaozhanjuan"},
    {ItemId::BossTiaozhanjuan, "boss_tiaozhanjuan"},
    {ItemId::YiguanJinbi, "yiguan_jinbi"},
    {ItemId::TiliYaoji, "tili_yaoji"},
    {ItemId::DijiShengmingYaoji, "diji_shengming_yaoji"},
    {ItemId::ZhongjiShengmingYaoji, "zhongji_shengming_yaoji"},
    {ItemId::GaojiShengmingYaoji, "gaoji_shengming_yaoji"},
    {ItemId::DijiGongjiYaoji, "diji_gongji_yaoji"},
    {ItemId::ZhongjiGongjiYaoji, "zhongji_gongji_yaoji"},
    {ItemId::GaojiGongjiYaoji, "gaoji_gongji_yaoji"},
    {ItemId::DijiFangyuYaoji, "diji_fangyu_yaoji"},
    {ItemId::ZhongjiFangyuYaoji, "zhongji_fangyu_yaoji"},
    {ItemId::GaojiFangyuYaoji, "gaoji_fangyu_yaoji"},
    {ItemId::DijiJingyanYaoji, "diji_jingyan_yaoji"},
    {ItemId::ZhongjiJingyanYaoji, "zhongji_jingyan_yaoji"},
    {ItemId::GaojiJingyanYaoji, "gaoji_jingyan_yaoji"},
    {ItemId::Xiaomai, "xiaomai"},
    {ItemId::Shengjiang, "shengjiang"},
    {ItemId::Tudou, "tudou"},
    {ItemId::Taozi, "taozi"},
    {ItemId::Pingguo, "pingguo"},
    {ItemId::Xigua, "xigua"},
    {ItemId::Mangguo, "mangguo"},
    {ItemId::Xiangjiao, "xiangjiao"},
    {ItemId::Putao, "putao"},
    {ItemId::Hamigua, "hamigua"},
    {ItemId::Mihoutao, "mihoutao"},
    {ItemId::Songzi, "songzi"},
    {ItemId::MinjieGuoshi, "minjie_guoshi"},
    {ItemId::ZhaojiaGuoshi, "zhaojia_guoshi"},
    {ItemId::NeiliGuoshi, "neili_guoshi"},
    {ItemId::TizhiGuoshi, "tizhi_guoshi"},
    {ItemId::DijiQianghuashi, "diji_qianghuashi"},
    {ItemId::ZhongjiQianghuashi, "zhongji_qianghuashi"},
    {ItemId::GaojiQianghuashi, "gaoji_qianghuashi"},
    {ItemId::DijiXingyunshi, "diji_xingyunshi"},
    {ItemId::ZhongjiXingyunshi, "zhongji_xingyunshi"},
    {ItemId::GaojiXingyunshi, "gaoji_xingyunshi"},
    {ItemId::Jingtiekuang, "jingtiekuang"},
    {ItemId::Qianxikuang, "qianxikuang"},
    {ItemId::Jingjinkuang, "jingjinkuang"},
    {ItemId::Shuiyinkuang, "shuiyinkuang"},
    {ItemId::Huangjingkuang, "huangjingkuang"},
    {ItemId::Zijingkuang, "zijingkuang"},
    {ItemId::Feicuikuang, "feicuikuang"},
    {ItemId::Lanbaoshi, "lanbaoshi"},
    {ItemId::Hupokuang, "hupokuang"},
    {ItemId::Tianwaishi, "tianwaishi"},
    {ItemId::Kongjingshi, "kongjingshi"},
    {ItemId::Kongqueshi, "kongqueshi"},
    {ItemId::Feikuangshi, "feikuangshi"},
    {ItemId::Ji, "ji"},
    {ItemId::Niu, "niu"},
    {ItemId::Yang, "yang"},
    {ItemId::Wugui, "wugui"},
    {ItemId::Chuanshanjia, "chuanshanjia"},
    {ItemId::Daxiang, "daxiang"},
    {ItemId::Xiniu, "xiniu"},
    {ItemId::Lu, "lu"},
    {ItemId::Zongxiong, "zongxiong"},
    {ItemId::Yangtuo, "yangtuo"},
    {ItemId::Dujiaoshou, "dujiaoshou"},
    {ItemId::Qilin, "qilin"},
    {ItemId::Toujinshu, "toujinshu"},
    {ItemId::Turuqilai, "turuqilai"},
    {ItemId::Yushiyoufei, "yushiyoufei"},
    {ItemId::Liuyunhuifeng, "liuyunhuifeng"},
    {ItemId::Qianzhuannuoyi, "qianzhuannuoyi"},
    {ItemId::Lipihuashan, "lipihuashan"},
    {ItemId::Tongtoutiedun, "tongtoutiedun"},
    {ItemId::Zizaiwoxin, "zizaiwoxin"},
    {ItemId::Yudiqianjun, "yudiqianjun"},
    {ItemId::Jindaokuaizhan, "jindaokuaizhan"},
    {ItemId::Yongguansihai, "yongguansihai"},
    {ItemId::Qijuetianxia, "qijuetianxia"},
    {ItemId::Genguwushuang, "genguwushuang"},
    {ItemId::Shuihuoburong, "shuihuoburong"},
    {ItemId::Biechuxincai, "biechuxincai"},
    {ItemId::Youdefangshi, "youdefangshi"},
    {ItemId::Nufachongguan, "nufachongguan"},
};

// clang-format on

static_assert(std::size(kItemKeys) == kItemCount, "every item has a key");
// Runs at compile time. Each id counts its entries in `seen`, indexed by the id's value, and an id
// past `kItemCount` fails the constant evaluation. Together with the size check above, exactly
// `kItemCount` entries and at most one entry for each id mean that every item has exactly one key.
static_assert(
    [] {
        std::array<int, kItemCount> seen{};
        for (const auto& [id, key] : kItemKeys) {
            // Fails on an empty key, and on a second entry for an id already counted.
            if (key.empty() || ++seen[static_cast<size_t>(id)] != 1) return false;
        }
        return true;
    }(),
    "one key an item");

}  // namespace

// Scans the table for the id. Every catalogue id has an entry, so the empty view is returned only
// for a value outside the catalogue.
std::string_view ItemKey(ItemId id) {
    for (const auto& [item, key] : kItemKeys) {
        if (item == id) return key;
    }
    return {};
}

// Compares whole keys exactly, so a key written by a newer version with an item unknown here gives
// nullopt.
std::optional<ItemId> ItemOfKey(std::string_view key) {
    for (const auto& [item, k] : kItemKeys) {
        if (k == key) return item;
    }
    return std::nullopt;
}

// `k` is a row index into `kMaps`, of the kind `MapOfKey` returns, and is used directly as the
// index.
std::string_view MapKey(int k) {
    return kMaps[static_cast<size_t>(k)].key;
}

// Returns the first row whose key matches, as an int row index.
std::optional<int> MapOfKey(std::string_view key) {
    for (size_t k = 0; k < kMaps.size(); ++k) {
        if (kMaps[k].key == key) return static_cast<int>(k);
    }
    return std::nullopt;
}

}  // namespace mochuan
