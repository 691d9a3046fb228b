#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mochuan {

/// Picture of an item relative to the program folder, with '\' separators as the game names it
/// (for example "\pic\item\武器\10.jpg"); empty when the kind has no picture.
std::string ItemPicturePath(bool is_equipment, std::string_view leixing, std::string_view mingzi,
                            uint8_t dengji);

/// Picture of skill `index` 0..15 (and of its book), for example "\pic\jineng\12.jpg".
std::string SkillPicturePath(int index);

/// The picture of the locked backpack slot.
inline constexpr std::string_view kBackpackLockPicture = "\\pic\\else\\背包锁.jpg";

}  // namespace mochuan
