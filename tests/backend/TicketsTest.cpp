/*
 * Checks that a signed ticket yields its player's id only under its own key, unaltered and before
 * its expiry, and that keys have a least length.
 */
#include <gtest/gtest.h>

#include "backend/Tickets.h"

namespace {

const std::string Key = "0123456789abcdef0123456789abcdef";

TEST(TicketsTest, AcceptsOnlyItsOwnUnexpiredTickets) {
    backend::Tickets tickets(Key);
    backend::Tickets other(Key + "!");
    const std::int64_t now = 1'800'000'000;
    std::string ticket = tickets.Issue(42, now);
    EXPECT_EQ(tickets.Verify(ticket, now), 42);
    EXPECT_EQ(tickets.Verify(ticket, now + backend::Tickets::LifetimeSeconds - 1), 42);
    EXPECT_EQ(tickets.Verify(ticket, now + backend::Tickets::LifetimeSeconds), std::nullopt) << "expired";
    EXPECT_EQ(other.Verify(ticket, now), std::nullopt) << "another key";

    std::string signature = ticket.substr(ticket.rfind('.'));
    // A ticket reads id, expiry, signature, parted by dots: these change the player, then the
    // expiry, then cut the signature short.
    for (const std::string& bad : {"43" + ticket.substr(2), "42.9999999999" + signature, ticket.substr(0, ticket.size() - 1),
                                   std::string("42"), std::string(), std::string("..")})
        EXPECT_EQ(tickets.Verify(bad, now), std::nullopt) << bad;
}

TEST(TicketsTest, RefusesAShortKey) {
    // Key has 32 characters and is accepted above; 31 must throw.
    EXPECT_THROW(backend::Tickets(Key.substr(1)), std::invalid_argument);
    EXPECT_EQ(backend::Tickets::RandomKey().size(), backend::Tickets::MinKeyBytes);
    EXPECT_NE(backend::Tickets::RandomKey(), backend::Tickets::RandomKey());
}

} // namespace
