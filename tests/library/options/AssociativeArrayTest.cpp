/*
 * Tests AssociativeArray, a map from strings to QVariant values whose keys are read without regard
 * to case. For each case the table stores pairs with setItem, reads one key with Item and compares
 * keys(). A later key that differs only in case replaces the value and keeps the first spelling.
 * The empty string and non-ASCII letters work as keys, and a missing key reads as an invalid
 * QVariant.
 */
#include "options/AssociativeArray.h"

#include <gtest/gtest.h>

namespace {

using nv::options::AssociativeArray;

// One setItem call of a case.
struct Store {
    const char* key;
    int value;
};
struct Case {
    const char* name;
    std::vector<Store> stores;
    const char* read;
    QVariant expected;             // invalid: nothing found
    std::vector<const char*> keys; // after the stores, in order and case
};

TEST(AssociativeArrayTest, StoresAndReadsByKeyWithoutRegardToCase) {
    const Case cases[] = {
        {"a new map holds nothing", {}, "x", QVariant(), {}},
        {"found again in capitals",
         {{"Driver - Voice", 1}},
         "DRIVER - VOICE",
         1,
         {"Driver - Voice"}},
        {"a later equal key replaces, the first case stays",
         {{"TruVoice", 3}, {"truvoice", 5}},
         "TRUVOICE",
         5,
         {"TruVoice"}},
        {"the empty string is a key", {{"", 7}, {"a", 1}}, "", 7, {"", "a"}},
        {"keys differing in more than case are apart",
         {{"Peter", 1}, {"Petra", 2}},
         "petra",
         2,
         {"Peter", "Petra"}},
        {"non-ASCII letters fold too", {{"Ärger", 4}}, "äRGER", 4, {"Ärger"}},
        {"a missing key among others", {{"a", 1}, {"b", 2}}, "c", QVariant(), {"a", "b"}},
    };
    for (const Case& c : cases) {
        // A new map for each case.
        AssociativeArray map;
        for (const Store& s : c.stores)
            map.setItem(QString::fromUtf8(s.key), s.value);
        EXPECT_EQ(map.Item(QString::fromUtf8(c.read)), c.expected) << c.name;
        QStringList keys;
        for (const char* k : c.keys)
            keys << QString::fromUtf8(k);
        EXPECT_EQ(map.keys(), keys) << c.name;
    }
}

TEST(AssociativeArrayTest, AMissingKeyReadsAsNotYetAdded) {
    AssociativeArray added;
    // The list-filling code treats "no value" as "not added yet".
    EXPECT_FALSE(added.Item("English").isValid());
    // An invalid QVariant converts to false, so a missing key reads like a stored false.
    EXPECT_FALSE(added.Item("English").toBool());
    added.setItem("English", true);
    EXPECT_TRUE(added.Item("english").toBool());
}

} // namespace
