/*
 * Checks three small services: opening web addresses, keeping settings as text, and choosing the
 * template download page. Address opening is judged by what a fake platform records. The settings
 * tests set up UserFolders before creating a store, and the first of them checks that the store's
 * file lies in its configuration folder. The download page reads its address from such a store and
 * falls back to a built-in one.
 */
#include <gtest/gtest.h>

#include "platform/download_page.h"
#include "platform/settings_keys.h"
#include "platform/settings_store.h"
#include "platform/super_shell.h"
#include "support/platform_doubles.h"
#include "support/user_folders.h"

namespace tintara::platform {
namespace {

TEST(SuperShell, OpensOnlyWebAddresses) {
    struct Case {
        const char* target;
        const char* opened;  // nullptr: nothing is opened
    };
    const Case cases[] = {
        {"   ", nullptr},
        {"", nullptr},
        {"  https://example.org/templates/ ", "https://example.org/templates/"},
        {"HTTP://example.org/a", "http://example.org/a"},
        {"file:///etc/passwd", nullptr},
        {"/usr/bin/xterm", nullptr},
        {"javascript:alert(1)", nullptr},
        {"http://", nullptr},
    };
    for (const Case& c : cases) {
        // A new fake for every case keeps openedUrls free of earlier addresses, so a size of 1
        // belongs to this case.
        testing::FakePlatform platform;
        bool result = SuperShell(platform, QString::fromUtf8(c.target));
        EXPECT_EQ(result, c.opened != nullptr) << c.target;
        if (c.opened) {
            ASSERT_EQ(platform.openedUrls.size(), 1u) << c.target;
            EXPECT_EQ(platform.openedUrls[0].toString(), c.opened);
        } else {
            EXPECT_TRUE(platform.openedUrls.empty()) << c.target;
        }
    }
    // The address is fine here, so false can come only from the platform's refusal being passed
    // on.
    testing::FakePlatform refusing;
    refusing.urlAccepted = false;
    EXPECT_FALSE(SuperShell(refusing, "https://example.org/"));
}

TEST(SettingsStore, KeepsTextPerProgramNameAndGivesDefaults) {
    testing::UserFolders folders;
    {
        SettingsStore store("tintara3");
        EXPECT_EQ(store.read(settings::kPart), "0");
        EXPECT_EQ(store.read(settings::kShowEyedropperTool), "1");
        EXPECT_EQ(store.read(settings::kTemplate), "");
        store.write(settings::kTemplate, "Sofa.kova");
        store.write(settings::kCustomColours, settings::customColourKey(15), "-1");
        EXPECT_TRUE(store.fileName().startsWith(folders.config()));
    }
    // Written at once: another store sees it, and a renamed program has its own.
    EXPECT_EQ(SettingsStore("tintara3").read(settings::kTemplate), "Sofa.kova");
    // Written above through customColourKey(15) and read here by its literal name, which pins the
    // spelling of the stored key. The default "x" would show if they differed.
    EXPECT_EQ(SettingsStore("tintara3").read(settings::kCustomColours, "Colour 15", "x"), "-1");
    EXPECT_EQ(SettingsStore("renamed").read(settings::kTemplate), "");
    // Defaults are decimal text, as stored values are: 0xC8D0D4 reads "13160660".
    EXPECT_EQ(settings::customColourDefault(0), QString::number(0xC8D0D4));
    EXPECT_EQ(settings::customColourDefault(1), QString::number(0xA56E3A));
}

TEST(DownloadPage, UsesTheUsersAddressOnlyWhenItIsATemplatesPage) {
    testing::UserFolders folders;
    SettingsStore store("tintara3");
    // Taken before an address is stored, so this is the fallback that the refused addresses must
    // lead back to.
    QString built = templateDownloadPage(store);
    EXPECT_TRUE(built.endsWith("/templates/"));
    store.write(settings::kTemplatePage, "https://mirror.example.net/templates/");
    EXPECT_EQ(templateDownloadPage(store), "https://mirror.example.net/templates/");
    // The first has a web scheme but the wrong folder; the other two end in /templates/ but have
    // the wrong scheme.
    for (const char* bad : {"https://mirror.example.net/other/", "file:///templates/", "ftp://x/templates/"}) {
        store.write(settings::kTemplatePage, bad);
        EXPECT_EQ(templateDownloadPage(store), built) << bad;
    }
}

}  // namespace
}  // namespace tintara::platform
