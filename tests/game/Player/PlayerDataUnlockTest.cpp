/*
 * Checks buying a design: the price is taken, the design added, the record saved and two events
 * raised, or else nothing changes at all. The fixture starts an application on a fresh directory
 * and registers a listener that logs each event in order. The tests compare three views after
 * UnlockDesign(): the live PlayerData, the listener's log and the record decoded from disk. To
 * detect an unwanted save they delete the file beforehand and look for its return.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "game/InGame/Events/LevelEvents.h"
#include "game/Player/PlayerData.h"
#include "tests/game/Player/SaveDirectory.h"

namespace game {
namespace {

// Hears the two unlock events and notes what a listener would see at that moment.
struct UnlockListener {
    std::vector<std::string> heard;
    void OnDesignUnlocked(const std::string& designName) {
        heard.push_back("OnDesignUnlocked " + designName);
    }
    void OnCoinsUIUpdated() {
        // Reads the balance at the moment of the event, so an event raised before the payment
        // would show the old amount.
        heard.push_back("OnCoinsUIUpdated " + std::to_string(PlayerData::Instance().Coins));
    }
};

struct PlayerDataUnlockTest : ::testing::Test {
    SaveDirectory directory;
    // Needs the directory's options, and data below needs a running application, so these members
    // must keep their order.
    engine::Application app{directory.Options()};
    PlayerData& data = PlayerData::Instance();
    UnlockListener listener;

    PlayerDataUnlockTest() {
        app.Events().Register(LevelEvents::OnDesignUnlocked, &listener,
                              &UnlockListener::OnDesignUnlocked);
        app.Events().Register(LevelEvents::OnCoinsUIUpdated, &listener,
                              &UnlockListener::OnCoinsUIUpdated);
    }

    [[nodiscard]] PlayerData SavedOnDisk() const {
        // A record that cannot be decoded yields a default PlayerData instead of an access to an
        // empty optional.
        return PlayerData::ProcessPlayerData(directory.ReadSave()).value_or(PlayerData{});
    }
};

TEST_F(PlayerDataUnlockTest, UnlockPaysSavesAndRaisesBothEventsInOrder) {
    data.Coins = 100;
    EXPECT_TRUE(data.UnlockDesign("Japan01", 30));
    EXPECT_EQ(data.Coins, 70);
    EXPECT_EQ(data.UnlockedDesigns,
              (std::vector<std::string>{"Modern01", "Modern02", "Norse01", "Japan01"}));
    EXPECT_EQ(listener.heard,
              (std::vector<std::string>{"OnDesignUnlocked Japan01", "OnCoinsUIUpdated 70"}));
    const PlayerData saved = SavedOnDisk();
    EXPECT_EQ(saved.Coins, 70);
    EXPECT_EQ(saved.UnlockedDesigns, data.UnlockedDesigns);
}

TEST_F(PlayerDataUnlockTest, SecondUnlockChangesNothing) {
    data.Coins = 100;
    ASSERT_TRUE(data.UnlockDesign("Japan01", 30));
    // Drops the events of the first purchase, so whatever is heard later comes from the refused
    // calls.
    listener.heard.clear();
    std::filesystem::remove(directory.SaveFile());

    EXPECT_FALSE(data.UnlockDesign("Japan01", 30));
    // Modern01 comes with the new save, so even a price of 0 does not unlock it again.
    EXPECT_FALSE(data.UnlockDesign("Modern01", 0));
    EXPECT_EQ(data.Coins, 70);
    EXPECT_EQ(data.UnlockedDesigns.size(), 4u);
    EXPECT_TRUE(listener.heard.empty());
    EXPECT_FALSE(std::filesystem::exists(directory.SaveFile())) << "nothing was saved";
}

TEST_F(PlayerDataUnlockTest, PriceAgainstBalance) {
    struct Case {
        const char* name;
        std::string design;
        int coins;
        int cost;
        bool unlocked;
    };
    // The edges are a price equal to the balance, 20 of 20, which leaves 0, and one coin short, 19
    // of 20. Subtracting a cost of -5 from 10 would leave 15, so a negative cost is refused.
    const Case cases[] = {
        {"enough coins", "Japan01", 50, 20, true},
        {"exactly enough", "Japan01", 20, 20, true},
        {"free with no coins", "Japan01", 0, 0, true},
        {"names are case-sensitive", "modern01", 5, 5, true},
        {"one coin short", "Japan01", 19, 20, false},
        {"no coins", "Japan01", 0, 1, false},
        {"negative cost", "Japan01", 10, -5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes away the Japan01 of an earlier case, which would otherwise be refused as already
        // owned. It also zeroes the coins and writes the file, so the balance must be set and the
        // file removed afterwards.
        ASSERT_TRUE(data.NewSave());
        data.Coins = c.coins;
        listener.heard.clear();
        std::filesystem::remove(directory.SaveFile());

        EXPECT_EQ(data.UnlockDesign(c.design, c.cost), c.unlocked);
        if (c.unlocked) {
            EXPECT_EQ(data.Coins, c.coins - c.cost);
            EXPECT_EQ(data.UnlockedDesigns.back(), c.design);
            EXPECT_EQ(listener.heard.size(), 2u);
            EXPECT_EQ(SavedOnDisk().Coins, c.coins - c.cost);
        } else {
            EXPECT_EQ(data.Coins, c.coins);
            // Only the three designs of the new save remain.
            EXPECT_EQ(data.UnlockedDesigns.size(), 3u);
            EXPECT_TRUE(listener.heard.empty());
            EXPECT_FALSE(std::filesystem::exists(directory.SaveFile()));
        }
    }
}

}  // namespace
}  // namespace game
