// The engine's lists of live instances: the ordered form keeps joining order,
// the swapping form keeps every member's slot pointing at its place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/LiveList.h"

namespace {

struct Item {
  char Name;
  int Slot = -1;
};

std::string Names(const std::vector<Item*>& items) {
  std::string s;
  for (const Item* i : items) s += i->Name;
  return s;
}

TEST(LiveList, TheOrderedFormKeepsJoiningOrderAndJoinsOnce) {
  std::vector<Item> items = {{'a'}, {'b'}, {'c'}, {'d'}};
  Engine::LiveList<Item> list;
  for (auto& i : items) list.Add(&i);
  list.Add(&items[1]);
  EXPECT_EQ(Names(list.All()), "abcd");
  list.Remove(&items[1]);
  list.Remove(&items[1]);  // already gone
  EXPECT_EQ(Names(list.All()), "acd");
  list.Add(&items[1]);
  EXPECT_EQ(Names(list.All()), "acdb");
}

TEST(LiveList, TheSwappingFormMovesTheLastIntoTheGap) {
  std::vector<Item> items = {{'a'}, {'b'}, {'c'}, {'d'}, {'e'}};
  Engine::LiveList<Item> list;
  for (auto& i : items) list.Add(&i, i.Slot);
  // Each step leaves one; what stays, and every member's slot its place.
  const struct {
    char Leaves;
    const char* Stays;
  } steps[] = {{'b', "aecd"}, {'b', "aecd"}, {'c', "aed"}, {'a', "de"}, {'e', "d"}, {'d', ""}};
  for (const auto& step : steps) {
    Item& leaving = items[size_t(step.Leaves - 'a')];
    list.Remove(&leaving, leaving.Slot);
    EXPECT_EQ(leaving.Slot, -1);
    EXPECT_EQ(Names(list.All()), step.Stays) << "after " << step.Leaves << " left";
    for (size_t at = 0; at < list.All().size(); ++at) EXPECT_EQ(list.All()[at]->Slot, int(at));
  }
  // A stale slot (a copy carrying the original's) leaves nothing.
  list.Add(&items[0], items[0].Slot);
  Item copy = items[0];
  list.Remove(&copy, copy.Slot);
  EXPECT_EQ(Names(list.All()), "a");
}

}  // namespace
