/*
 * Registers a command that overwrites the wallet's coin count, and compiles to nothing unless
 * OTAGH_DEVELOPMENT is defined.
 */
#ifdef OTAGH_DEVELOPMENT
#include "console/DevelopmentCommands.h"

#include <string>

#include "economy/CoinSystem.h"
#include "economy/CoinSystemBoard.h"
#include "engine/Log.h"
#include "engine/World.h"

void AddDevelopmentCommands(engine::World& world) {
    world.Commands().Add("coins", [](const std::vector<std::string>& args) {
        int coins = 0;
        // The size test comes first, so args[0] is read only when it exists.
        if (args.size() != 1 || !engine::CommandTable::ParseCount(args[0], coins)) return std::string("usage: coins N");
        CoinSystem* wallet = CoinSystem::Instance();
        if (!wallet) return std::string("coins: the game has not started");
        wallet->SetCoin(coins);
        // A shown board is given the number too; without one the wallet alone changes.
        if (wallet->CoinBoard) wallet->CoinBoard->SetCoin(coins);
        engine::Log::Info("Coins set to " + std::to_string(coins));  // what the console shows for a line done
        return std::string();
    });
}
#endif
