/*
 * Checks where the user and system support folders point, using the temporary bases of the test
 * process. The roots are state shared by the whole process, so a test that changes them has to put
 * them back.
 */
#include <gtest/gtest.h>

#include "framework/model/SupportFolders.h"
#include "support/TestFolders.h"

using brevin::SupportFolders;
using vantor::test::TestFolders;

TEST (SupportFolders, TestProcessesUseTheirOwnTemporaryBases)
{
    EXPECT_EQ (SupportFolders::userApplicationSupportFolder(), TestFolders::userBase());
    EXPECT_EQ (SupportFolders::systemApplicationSupportFolder(), TestFolders::systemBase());
    EXPECT_TRUE (TestFolders::userBase().isAChildOf (TestFolders::root()));
    EXPECT_NE (SupportFolders::userApplicationSupportFolder(), SupportFolders::systemApplicationSupportFolder());
}

TEST (SupportFolders, EqualOrEmptyRootsAreRefused)
{
    const auto other = TestFolders::root().getChildFile ("other");
    EXPECT_FALSE (SupportFolders::setRoots (other, other));
    EXPECT_FALSE (SupportFolders::setRoots ({}, other));
    // A refused call must leave the earlier roots in force.
    EXPECT_EQ (SupportFolders::userApplicationSupportFolder(), TestFolders::userBase());
}

TEST (SupportFolders, EnvironmentDecidesWhenNoRootsAreSet)
{
    SupportFolders::clearRoots();
    EXPECT_EQ (SupportFolders::userApplicationSupportFolder(), TestFolders::userBase());
    EXPECT_EQ (SupportFolders::systemApplicationSupportFolder(), TestFolders::systemBase());
    // Restores the explicit roots for tests that run later in the same process.
    SupportFolders::setRoots (TestFolders::userBase(), TestFolders::systemBase());
}
