// The chain numbers of merge items (a "MergeCell" row's Group) and the ranges that classify them:
// plain items, currencies, event tokens, generators, boxes and pick-one boxes.
#pragma once

namespace brindle {

enum class MergeType : int {
    Cloth = 1, Pants = 2, Shoes = 3, Sock = 4, Cosmetic = 5, Bag = 6, Dog = 7, Food = 8, Juice = 9,
    NormalElementMax = 10, Energy = 15, Coin = 16, Gems = 17,
    Token1 = 21, Token2 = 22, Token3 = 23, Token4 = 24, Token5 = 25, Token6 = 26, Token7 = 27, TokenMAX = 40,
    MergeBaseMax = 100,
    Wardrobe = 101, ShoesBox = 102, CosmeticCabinet = 103, CosmeticBox = 104, BagBox = 105, Doghouse = 106,
    Plate = 107, CoffeeMechine = 108, BuilderMax = 109,
    EnergyBox = 201, CoinBox = 202, GemsBox = 203, BlueChest = 204, GreenChest = 205, RedChest = 206,
    ProgessChest = 207, GiftBoxA = 208, GiftBoxB = 209,
    SpecialBuilderMax = 300, ItemPickBox = 301, GeneratorPickBox = 302, PickBoxMax = 320,
};

namespace MergeTypeUtils {
inline bool IsNormalElement(int type) { return type < 11; }
inline bool IsMergeBaseElement(int type) { return type < 101; }
inline bool IsCurrency(int type) { return type >= 15 && type <= 16; }
inline bool IsCollect(int type) { return type >= 15 && type <= 39; }
inline bool IsToken(int type) { return type >= 21 && type <= 39; }
inline bool IsNormalBuilder(int type) { return type >= 101 && type <= 108; }
inline bool IsSpecialBuilder(int type) { return type >= 201 && type <= 299; }
inline bool IsPickOne(int type) { return type >= 301 && type <= 319; }
} // namespace MergeTypeUtils

} // namespace brindle
