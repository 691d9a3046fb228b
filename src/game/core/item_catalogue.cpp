#include "core/item_catalogue.h"

#include <array>
#include <string>
#include <unordered_map>

#include "core/kinds.h"

namespace mochuan {
namespace {

// Descriptions of materials are recipes: a heading and the three recipes that use the material.
enum class Desc : uint8_t { Text, Recipe, Fruit, SkillBook };

struct CatalogueRow {
    std::string_view names[4];  // empty entries unused
    std::string_view leixing;
    std::string_view pinzhi;
    uint8_t dengji;
    float jiage;
    Desc desc;
    std::string_view text;  // the description, or the recipe heading
};

// clang-format off
constexpr std::array<CatalogueRow, 38> kCatalogue = {{
    {{"副本挑战卷"}, "杂物", "完美", 1, 10, Desc::Text, "挑战副本必备物品。"},
    {{"BOSS挑战卷"}, "杂物", "传说", 1, 10, Desc::Text, "挑战BOOS必备物品。"},
    {{"一罐金币"}, "杂物", "精良", 1, 10, Desc::Text, "这下发财了，里面放着1000个金币。双击单个使用，右键批量使用。"},
    {{"体力药剂"}, "药剂", "完美", 1, 10, Desc::Text, "喝下后能恢复4点体力。右键使用。"},
    {{"低级生命药剂"}, "药剂", "普通", 1, 10, Desc::Text, "使用后增加人物10%的生命。双击直接消耗，右键点击使用放入药剂栏。"},
    {{"中级生命药剂"}, "药剂", "精良", 40, 15, Desc::Text, "使用后增加人物20%的生命。双击直接消耗，右键点击使用放入药剂栏。"},
    {{"高级生命药剂"}, "药剂", "完美", 60, 20, Desc::Text, "使用后增加人物30%的生命。双击直接消耗，右键点击使用放入药剂栏。"},
    {{"低级攻击药剂"}, "药剂", "普通", 1, 10, Desc::Text, "使用后增加人物10%的攻击伤害。右键点击使用放入药剂栏。"},
    {{"中级攻击药剂"}, "药剂", "精良", 40, 15, Desc::Text, "使用后增加人物20%的攻击伤害。右键点击使用放入药剂栏。"},
    {{"高级攻击药剂"}, "药剂", "完美", 60, 20, Desc::Text, "使用后增加人物30%的攻击伤害。右键点击使用放入药剂栏。"},
    {{"低级防御药剂"}, "药剂", "普通", 1, 10, Desc::Text, "使用后减少人物10%受到的伤害。右键点击使用放入药剂栏。"},
    {{"中级防御药剂"}, "药剂", "精良", 40, 15, Desc::Text, "使用后减少人物20%受到的伤害。右键点击使用放入药剂栏。"},
    {{"高级防御药剂"}, "药剂", "完美", 60, 20, Desc::Text, "使用后减少人物30%受到的伤害。右键点击使用放入药剂栏。"},
    {{"低级经验药剂"}, "药剂", "普通", 1, 10, Desc::Text, "胜利后增加人物10%的经验获得。右键点击使用放入药剂栏。"},
    {{"中级经验药剂"}, "药剂", "精良", 40, 15, Desc::Text, "胜利后增加人物20%的经验获得。右键点击使用放入药剂栏。"},
    {{"高级经验药剂"}, "药剂", "完美", 60, 20, Desc::Text, "胜利后增加人物30%的经验获得。右键点击使用放入药剂栏。"},
    {{"小麦", "生姜", "土豆"}, "植物", "普通", 15, 5, Desc::Recipe, "制作："},
    {{"桃子", "苹果", "西瓜"}, "植物", "精良", 30, 10, Desc::Recipe, "制作："},
    {{"芒果", "香蕉", "葡萄"}, "植物", "完美", 45, 15, Desc::Recipe, "制作："},
    {{"哈密瓜", "猕猴桃", "松子"}, "植物", "传说", 60, 20, Desc::Recipe, "制作："},
    {{"敏捷果实", "招架果实", "内力果实", "体质果实"}, "植物", "神话", 1, 50, Desc::Fruit, ""},
    {{"低级强化石"}, "矿石", "精良", 1, 20, Desc::Text, "用于装备0-2星强化。放入背包，强化时自动消耗。"},
    {{"中级强化石"}, "矿石", "完美", 1, 40, Desc::Text, "用于装备3-5星强化。放入背包，强化时自动消耗。"},
    {{"高级强化石"}, "矿石", "传说", 1, 50, Desc::Text, "用于装备6-8星强化。放入背包，强化时自动消耗。"},
    {{"低级幸运石"}, "矿石", "精良", 30, 100, Desc::Text, "右键放入幸运石栏，强化时可增加3%成功率。"},
    {{"中级幸运石"}, "矿石", "完美", 60, 150, Desc::Text, "右键放入幸运石栏，强化时可增加6%成功率。"},
    {{"高级幸运石"}, "矿石", "传说", 90, 200, Desc::Text, "右键放入幸运石栏，强化时可增加9%成功率。"},
    {{"精铁矿", "铅锡矿", "精金矿"}, "矿石", "普通", 30, 5, Desc::Recipe, "制作30-49级装备："},
    {{"水银矿", "黄晶矿", "紫晶矿"}, "矿石", "精良", 50, 10, Desc::Recipe, "制作50-69级装备："},
    {{"翡翠矿", "蓝宝石", "琥珀矿"}, "矿石", "完美", 70, 15, Desc::Recipe, "制作70-89级装备："},
    {{"天外石", "空晶石", "孔雀石"}, "矿石", "传说", 90, 20, Desc::Recipe, "制作90级以上装备："},
    {{"废矿石"}, "矿石", "普通", 30, 2, Desc::Text, "采矿的副产品，可以卖了换钱哦。"},
    {{"鸡", "牛", "羊"}, "动物", "普通", 30, 50, Desc::Recipe, "皮毛制作30-49级装备："},
    {{"乌龟", "穿山甲", "大象"}, "动物", "精良", 50, 100, Desc::Recipe, "皮毛制作50-69级装备："},
    {{"犀牛", "鹿", "棕熊"}, "动物", "完美", 70, 250, Desc::Recipe, "皮毛制作70-89级装备："},
    {{"羊驼", "独角兽", "麒麟"}, "动物", "传说", 90, 400, Desc::Recipe, "皮毛制作90级以上装备："},
    {{"偷金鼠"}, "动物", "传说", 30, 10000, Desc::Text,
     "饲养时无意中发现的一个奇怪的小老鼠，它居然偷来了金子。右键卖掉换钱。"},
    {{}, "技能书", "完美", 1, 1000, Desc::SkillBook, ""},
}};
// clang-format on

struct RecipeLines {
    std::string_view material;
    std::string_view lines[3];
};

// clang-format off
constexpr std::array<RecipeLines, 36> kRecipes = {{
    {"小麦", {"小麦+生姜+土豆=低级生命药剂", "小麦+桃子+哈密瓜=低级攻击药剂", "小麦+芒果+哈密瓜=中级攻击药剂"}},
    {"生姜", {"小麦+生姜+土豆=低级生命药剂", "生姜+苹果+猕猴桃=低级防御药剂", "生姜+香蕉+猕猴桃=中级防御药剂"}},
    {"土豆", {"小麦+生姜+土豆=低级生命药剂", "土豆+西瓜+松子=低级经验药剂", "土豆+葡萄+松子=中级经验药剂"}},
    {"桃子", {"桃子+苹果+西瓜=中级生命药剂", "小麦+桃子+哈密瓜=低级攻击药剂", "桃子+芒果+哈密瓜=高级攻击药剂"}},
    {"苹果", {"桃子+苹果+西瓜=中级生命药剂", "生姜+苹果+猕猴桃=低级防御药剂", "苹果+香蕉+猕猴桃=高级防御药剂"}},
    {"西瓜", {"桃子+苹果+西瓜=中级生命药剂", "土豆+西瓜+松子=低级经验药剂", "西瓜+葡萄+松子=高级经验药剂"}},
    {"芒果", {"芒果+香蕉+葡萄=高级生命药剂", "小麦+芒果+哈密瓜=中级攻击药剂", "桃子+芒果+哈密瓜=高级攻击药剂"}},
    {"香蕉", {"芒果+香蕉+葡萄=高级生命药剂", "生姜+香蕉+猕猴桃=中级防御药剂", "苹果+香蕉+猕猴桃=高级防御药剂"}},
    {"葡萄", {"芒果+香蕉+葡萄=高级生命药剂", "土豆+葡萄+松子=中级经验药剂", "西瓜+葡萄+松子=高级经验药剂"}},
    {"哈密瓜", {"小麦+桃子+哈密瓜=低级攻击药剂", "小麦+芒果+哈密瓜=中级攻击药剂", "桃子+芒果+哈密瓜=高级攻击药剂"}},
    {"猕猴桃", {"生姜+苹果+猕猴桃=低级防御药剂", "生姜+香蕉+猕猴桃=中级防御药剂", "苹果+香蕉+猕猴桃=高级防御药剂"}},
    {"松子", {"土豆+西瓜+松子=低级经验药剂", "土豆+葡萄+松子=中级经验药剂", "西瓜+葡萄+松子=高级经验药剂"}},
    {"精铁矿", {"精铁+铅锡+精金=武器", "精铁+铅锡=项链", "精铁+精金=戒指"}},
    {"铅锡矿", {"精铁+铅锡+精金=武器", "精铁+铅锡=项链", "铅锡+精金=手镯"}},
    {"精金矿", {"精铁+铅锡+精金=武器", "精铁+精金=戒指", "铅锡+精金=手镯"}},
    {"水银矿", {"水银+黄晶+紫晶=武器", "水银+黄晶=项链", "水银+紫晶=戒指"}},
    {"黄晶矿", {"水银+黄晶+紫晶=武器", "水银+黄晶=项链", "黄晶+紫晶=手镯"}},
    {"紫晶矿", {"水银+黄晶+紫晶=武器", "水银+紫晶=戒指", "黄晶+紫晶=手镯"}},
    {"翡翠矿", {"翡翠+蓝宝石+琥珀=武器", "翡翠+蓝宝石=项链", "翡翠+琥珀=戒指"}},
    {"蓝宝石", {"翡翠+蓝宝石+琥珀=武器", "翡翠+蓝宝石=项链", "蓝宝石+琥珀=手镯"}},
    {"琥珀矿", {"翡翠+蓝宝石+琥珀=武器", "翡翠+琥珀=戒指", "蓝宝石+琥珀=手镯"}},
    {"天外石", {"天外+空晶+孔雀石=武器", "天外+空晶=项链", "天外+孔雀石=戒指"}},
    {"空晶石", {"天外+空晶+孔雀石=武器", "天外+空晶=项链", "空晶+孔雀石=手镯"}},
    {"孔雀石", {"天外+空晶+孔雀石=武器", "天外+孔雀石=戒指", "空晶+孔雀石=手镯"}},
    {"鸡", {"鸡+牛+羊=衣服", "鸡+牛=头盔", "鸡+羊=护腿"}},
    {"牛", {"鸡+牛+羊=衣服", "鸡+牛=头盔", "牛+羊=鞋子"}},
    {"羊", {"鸡+牛+羊=衣服", "鸡+羊=护腿", "牛+羊=鞋子"}},
    {"乌龟", {"乌龟+穿山甲+大象=衣服", "乌龟+穿山甲=头盔", "乌龟+大象=护腿"}},
    {"穿山甲", {"乌龟+穿山甲+大象=衣服", "乌龟+穿山甲=头盔", "穿山甲+大象=鞋子"}},
    {"大象", {"乌龟+穿山甲+大象=衣服", "乌龟+大象=护腿", "穿山甲+大象=鞋子"}},
    {"犀牛", {"犀牛+鹿+棕熊=衣服", "犀牛+鹿=头盔", "犀牛+棕熊=护腿"}},
    {"鹿", {"犀牛+鹿+棕熊=衣服", "犀牛+鹿=头盔", "鹿+棕熊=鞋子"}},
    {"棕熊", {"犀牛+鹿+棕熊=衣服", "犀牛+棕熊=护腿", "鹿+棕熊=鞋子"}},
    {"羊驼", {"羊驼+独角兽+麒麟=衣服", "羊驼+独角兽=头盔", "羊驼+麒麟=护腿"}},
    {"独角兽", {"羊驼+独角兽+麒麟=衣服", "羊驼+独角兽=头盔", "独角兽+麒麟=鞋子"}},
    {"麒麟", {"羊驼+独角兽+麒麟=衣服", "羊驼+麒麟=护腿", "独角兽+麒麟=鞋子"}},
}};
// clang-format on

std::string Description(const CatalogueRow& row, std::string_view name) {
    switch (row.desc) {
        case Desc::Text:
            return std::string(row.text);
        case Desc::Fruit: {
            // "敏捷果实" → "敏捷": the attribute is the name without its last two characters.
            const std::string_view attribute = name.substr(0, name.size() - std::string_view("果实").size());
            std::string text = "江湖传说中的奇异果实，可遇而不可求，吃掉后增加1点";
            text.append(attribute).append("属性，请细嚼慢咽。右键使用。");
            return text;
        }
        case Desc::SkillBook: {
            std::string text = "阅读后，增加1点“";
            text.append(name).append("”技能熟练度。右键使用。熔炼可获得2000熔炼值。");
            return text;
        }
        case Desc::Recipe:
            for (const RecipeLines& r : kRecipes) {
                if (r.material != name) continue;
                std::string text(row.text);
                for (std::string_view line : r.lines) text.append("\n").append(line);
                return text;
            }
            return std::string(row.text);
    }
    return {};
}

}  // namespace

ItemRecord BuildItemRecord(std::string_view name) {
    // Each name's first row, found once: drops, harvests and crafting build records by the thousand.
    static const std::unordered_map<std::string_view, const CatalogueRow*> kRowOf = [] {
        std::unordered_map<std::string_view, const CatalogueRow*> rows;
        for (const CatalogueRow& row : kCatalogue) {
            if (row.desc == Desc::SkillBook) {
                for (std::string_view skill : kSkillNames) rows.emplace(skill, &row);
                continue;
            }
            for (std::string_view n : row.names) {
                if (!n.empty()) rows.emplace(n, &row);
            }
        }
        return rows;
    }();
    ItemRecord r;
    r.mingzi = std::string(name);
    const auto found = kRowOf.find(name);
    if (found == kRowOf.end()) return r;
    const CatalogueRow& row = *found->second;
    r.leixing = std::string(row.leixing);
    r.pinzhi = std::string(row.pinzhi);
    r.dengji = row.dengji;
    r.jiage = row.jiage;
    r.miaoshu = Description(row, name);
    return r;
}

}  // namespace mochuan
