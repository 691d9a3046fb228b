// The members of a plain struct, each with its place, through structured bindings: the compiler checks that
// the count given is the struct's own, so a member added to a struct fails to compile where it is counted.
#pragma once

#include <cstddef>

namespace mochuan::testing {

/// Calls `f(member, index)` for each of the `N` members of `v`, in declared order.
template <size_t N, class T, class F>
void ForEachMember(T& v, F&& f) {
    static_assert(N >= 1 && N <= 28, "add a case below");
    if constexpr (N == 1) {
        auto& [m0] = v;
        f(m0, 0);
    } else if constexpr (N == 2) {
        auto& [m0, m1] = v;
        f(m0, 0);
        f(m1, 1);
    } else if constexpr (N == 3) {
        auto& [m0, m1, m2] = v;
        f(m0, 0);
        f(m1, 1);
        f(m2, 2);
    } else if constexpr (N == 4) {
        auto& [m0, m1, m2, m3] = v;
        f(m0, 0);
        f(m1, 1);
        f(m2, 2);
        f(m3, 3);
    } else if constexpr (N == 5) {
        auto& [m0, m1, m2, m3, m4] = v;
        f(m0, 0);
        f(m1, 1);
        f(m2, 2);
        f(m3, 3);
        f(m4, 4);
    } else if constexpr (N == 6) {
        auto& [m0, m1, m2, m3, m4, m5] = v;
        f(m0, 0);
        f(m1, 1);
        f(m2, 2);
        f(m3, 3);
        f(m4, 4);
        f(m5, 5);
    } else if constexpr (N == 7) {
        auto& [m0, m1, m2, m3, m4, m5, m6] = v;
        f(m0, 0);
        f(m1, 1);
        f(m2, 2);
        f(m3, 3);
        f(m4, 4);
        f(m5, 5);
        f(m6, 6);
    } else if constexpr (N == 8) {
        auto& [m0, m1, m2, m3, m4, m5, m6, m7] = v;
        f(m0, 0);
        f(m1, 1);
        f(m2, 2);
        f(m3, 3);
        f(m4, 4);
        f(m5, 5);
        f(m6, 6);
        f(m7, 7);
    } else if constexpr (N == 9) {
        auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8] = v;
        f(m0, 0);
        f(m1, 1);
        f(m2, 2);
        f(m3, 3);
        f(m4, 4);
        f(m5, 5);
        f(m6, 6);
        f(m7, 7);
        f(m8, 8);
    } else if constexpr (N == 10) {
        auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9] = v;
        f(m0, 0);
        f(m1, 1);
        f(m2, 2);
        f(m3, 3);
        f(m4, 4);
        f(m5, 5);
        f(m6, 6);
        f(m7, 7);
        f(m8, 8);
        f(m9, 9);
    } else if constexpr (N == 11) {
        auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10] = v;
        f(m0, 0);
        f(m1, 1);
        f(m2, 2);
        f(m3, 3);
        f(m4, 4);
        f(m5, 5);
        f(m6, 6);
        f(m7, 7);
        f(m8, 8);
        f(m9, 9);
        f(m10, 10);
    } else if constexpr (N == 12) {
        auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11] = v;
        f(m0, 0);
        f(m1, 1);
        f(m2, 2);
        f(m3, 3);
        f(m4, 4);
        f(m5, 5);
        f(m6, 6);
        f(m7, 7);
        f(m8, 8);
        f(m9, 9);
        f(m10, 10);
        f(m11, 11);
    } else if constexpr (N == 13) {
        auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12] = v;
        f(m0, 0);
        f(m1, 1);
        f(m2, 2);
        f(m3, 3);
        f(m4, 4);
        f(m5, 5);
        f(m6, 6);
        f(m7, 7);
        f(m8, 8);
        f(m9, 9);
        f(m10, 10);
        f(m11, 11);
        f(m12, 12);
    } else if constexpr (N == 14) {
        auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13] = v;
        f(m0, 0);
        f(m1, 1);
        f(m2, 2);
        f(m3, 3);
        f(m4, 4);
        f(m5, 5);
        f(m6, 6);
        f(m7, 7);
        f(m8, 8);
        f(m9, 9);
        f(m10, 10);
        f(m11, 11);
        f(m12, 12);
        f(m13, 13);
    } else if constexpr (N == 15) {
        auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14] = v;
        f(m0, 0);
        f(m1, 1);
        f(m2, 2);
        f(m3, 3);
        f(m4, 4);
        f(m5, 5);
        f(m6, 6);
        f(m7, 7);
        f(m8, 8);
        f(m9, 9);
        f(m10, 10);
        f(m11, 11);
        f(m12, 12);
        f(m13, 13);
        f(m14, 14);
    } else if constexpr (N == 16) {
        auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15] = v;
        f(m0, 0);
        f(m1, 1);
        f(m2, 2);
        f(m3, 3);
        f(m4, 4);
        f(m5, 5);
        f(m6, 6);
        f(m7, 7);
        f(m8, 8);
        f(m9, 9);
        f(m10, 10);
        f(m11, 11);
        f(m12, 12);
        f(m13, 13);
        f(m14, 14);
        f(m15, 15);
    } else if constexpr (N == 17) {
        auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16] = v;
        f(m0, 0);
        f(m1, 1);
        f(m2, 2);
        f(m3, 3);
        f(m4, 4);
        f(m5, 5);
        f(m6, 6);
        f(m7, 7);
        f(m8, 8);
        f(m9, 9);
        f(m10, 10);
        f(m11, 11);
        f(m12, 12);
        f(m13, 13);
        f(m14, 14);
        f(m15, 15);
        f(m16, 16);
    } else if constexpr (N == 18) {
        auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17] = v;
        f(m0, 0);
        f(m1, 1);
        f(m2, 2);
        f(m3, 3);
        f(m4, 4);
        f(m5, 5);
        f(m6, 6);
        f(m7, 7);
        f(m8, 8);
        f(m9, 9);
        f(m10, 10);
        f(m11, 11);
        f(m12, 12);
        f(m13, 13);
        f(m14, 14);
        f(m15, 15);
        f(m16, 16);
        f(m17, 17);
    } else if constexpr (N == 19) {
        auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18] = v;
        f(m0, 0);
        f(m1, 1);
        f(m2, 2);
        f(m3, 3);
        f(m4, 4);
        f(m5, 5);
        f(m6, 6);
        f(m7, 7);
        f(m8, 8);
        f(m9, 9);
        f(m10, 10);
        f(m11, 11);
        f(m12, 12);
        f(m13, 13);
        f(m14, 14);
        f(m15, 15);
        f(m16, 16);
        f(m17, 17);
        f(m18, 18);
    } else if constexpr (N == 20) {
        auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19] = v;
        f(m0, 0);
        f(m1, 1);
        f(m2, 2);
        f(m3, 3);
        f(m4, 4);
        f(m5, 5);
        f(m6, 6);
        f(m7, 7);
        f(m8, 8);
        f(m9, 9);
        f(m10, 10);
        f(m11, 11);
        f(m12, 12);
        f(m13, 13);
        f(m14, 14);
        f(m15, 15);
        f(m16, 16);
        f(m17, 17);
        f(m18, 18);
        f(m19, 19);
    } else if constexpr (N == 21) {
        auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19,
               m20] = v;
        f(m0, 0);
        f(m1, 1);
        f(m2, 2);
        f(m3, 3);
        f(m4, 4);
        f(m5, 5);
        f(m6, 6);
        f(m7, 7);
        f(m8, 8);
        f(m9, 9);
        f(m10, 10);
        f(m11, 11);
        f(m12, 12);
        f(m13, 13);
        f(m14, 14);
        f(m15, 15);
        f(m16, 16);
        f(m17, 17);
        f(m18, 18);
        f(m19, 19);
        f(m20, 20);
    } else if constexpr (N == 22) {
        auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20,
               m21] = v;
        f(m0, 0);
        f(m1, 1);
        f(m2, 2);
        f(m3, 3);
        f(m4, 4);
        f(m5, 5);
        f(m6, 6);
        f(m7, 7);
        f(m8, 8);
        f(m9, 9);
        f(m10, 10);
        f(m11, 11);
        f(m12, 12);
        f(m13, 13);
        f(m14, 14);
        f(m15, 15);
        f(m16, 16);
        f(m17, 17);
        f(m18, 18);
        f(m19, 19);
        f(m20, 20);
        f(m21, 21);
    } else if constexpr (N == 23) {
        auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20,
               m21, m22] = v;
        f(m0, 0);
        f(m1, 1);
        f(m2, 2);
        f(m3, 3);
        f(m4, 4);
        f(m5, 5);
        f(m6, 6);
        f(m7, 7);
        f(m8, 8);
        f(m9, 9);
        f(m10, 10);
        f(m11, 11);
        f(m12, 12);
        f(m13, 13);
        f(m14, 14);
        f(m15, 15);
        f(m16, 16);
        f(m17, 17);
        f(m18, 18);
        f(m19, 19);
        f(m20, 20);
        f(m21, 21);
        f(m22, 22);
    } else if constexpr (N == 24) {
        auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20,
               m21, m22, m23] = v;
        f(m0, 0);
        f(m1, 1);
        f(m2, 2);
        f(m3, 3);
        f(m4, 4);
        f(m5, 5);
        f(m6, 6);
        f(m7, 7);
        f(m8, 8);
        f(m9, 9);
        f(m10, 10);
        f(m11, 11);
        f(m12, 12);
        f(m13, 13);
        f(m14, 14);
        f(m15, 15);
        f(m16, 16);
        f(m17, 17);
        f(m18, 18);
        f(m19, 19);
        f(m20, 20);
        f(m21, 21);
        f(m22, 22);
        f(m23, 23);
    } else if constexpr (N == 25) {
        auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20,
               m21, m22, m23, m24] = v;
        f(m0, 0);
        f(m1, 1);
        f(m2, 2);
        f(m3, 3);
        f(m4, 4);
        f(m5, 5);
        f(m6, 6);
        f(m7, 7);
        f(m8, 8);
        f(m9, 9);
        f(m10, 10);
        f(m11, 11);
        f(m12, 12);
        f(m13, 13);
        f(m14, 14);
        f(m15, 15);
        f(m16, 16);
        f(m17, 17);
        f(m18, 18);
        f(m19, 19);
        f(m20, 20);
        f(m21, 21);
        f(m22, 22);
        f(m23, 23);
        f(m24, 24);
    } else if constexpr (N == 26) {
        auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20,
               m21, m22, m23, m24, m25] = v;
        f(m0, 0);
        f(m1, 1);
        f(m2, 2);
        f(m3, 3);
        f(m4, 4);
        f(m5, 5);
        f(m6, 6);
        f(m7, 7);
        f(m8, 8);
        f(m9, 9);
        f(m10, 10);
        f(m11, 11);
        f(m12, 12);
        f(m13, 13);
        f(m14, 14);
        f(m15, 15);
        f(m16, 16);
        f(m17, 17);
        f(m18, 18);
        f(m19, 19);
        f(m20, 20);
        f(m21, 21);
        f(m22, 22);
        f(m23, 23);
        f(m24, 24);
        f(m25, 25);
    } else if constexpr (N == 27) {
        auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20,
               m21, m22, m23, m24, m25, m26] = v;
        f(m0, 0);
        f(m1, 1);
        f(m2, 2);
        f(m3, 3);
        f(m4, 4);
        f(m5, 5);
        f(m6, 6);
        f(m7, 7);
        f(m8, 8);
        f(m9, 9);
        f(m10, 10);
        f(m11, 11);
        f(m12, 12);
        f(m13, 13);
        f(m14, 14);
        f(m15, 15);
        f(m16, 16);
        f(m17, 17);
        f(m18, 18);
        f(m19, 19);
        f(m20, 20);
        f(m21, 21);
        f(m22, 22);
        f(m23, 23);
        f(m24, 24);
        f(m25, 25);
        f(m26, 26);
    } else if constexpr (N == 28) {
        auto& [m0, m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20,
               m21, m22, m23, m24, m25, m26, m27] = v;
        f(m0, 0);
        f(m1, 1);
        f(m2, 2);
        f(m3, 3);
        f(m4, 4);
        f(m5, 5);
        f(m6, 6);
        f(m7, 7);
        f(m8, 8);
        f(m9, 9);
        f(m10, 10);
        f(m11, 11);
        f(m12, 12);
        f(m13, 13);
        f(m14, 14);
        f(m15, 15);
        f(m16, 16);
        f(m17, 17);
        f(m18, 18);
        f(m19, 19);
        f(m20, 20);
        f(m21, 21);
        f(m22, 22);
        f(m23, 23);
        f(m24, 24);
        f(m25, 25);
        f(m26, 26);
        f(m27, 27);
    }
}

}  // namespace mochuan::testing
