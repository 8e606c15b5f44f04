#include <gtest/gtest.h>

#include "app/command_line.h"

namespace tintara::app {
namespace {

const QString kExisting = QStringLiteral("/templates/Sofa.kova");
bool exists(const QString& path) { return path == kExisting; }

struct Case {
    const char* line;
    StartKind kind;
    const char* argumentForm;
};

TEST(CommandLine, EachFormHasItsEffect) {
    const Case cases[] = {
        {"", StartKind::Normal, ""},
        {"-setupkovafiles", StartKind::Register, "-setupkovafiles"},
        {"  -SetupKovaFiles ", StartKind::Register, "  -SetupKovaFiles "},
        {"-UNSETUPKOVAFILES", StartKind::Unregister, "-UNSETUPKOVAFILES"},
        {" -unsetupkovafiles", StartKind::Unregister, " -unsetupkovafiles"},
        // A quoted switch is tested as a path, and is no file.
        {"\"-setupkovafiles\"", StartKind::Normal, "-setupkovafiles"},
        {"kovatp:example.org/t/Sofa.kova", StartKind::LinkInstall, "kovatp:example.org/t/Sofa.kova"},
        {"\"kovatp:example.org/x\"", StartKind::LinkInstall, "kovatp:example.org/x"},
        // The scheme only in lower case; in capitals it is a path that is not found.
        {"KOVATP:example.org/t/Sofa.kova", StartKind::Normal, "KOVATP:example.org/t/Sofa.kova"},
        {"/templates/Sofa.kova", StartKind::FileInstall, "/templates/Sofa.kova"},
        {"\"/templates/Sofa.kova\"", StartKind::FileInstall, "/templates/Sofa.kova"},
        // A quote on one side only stays, so the path is not found.
        {"\"/templates/Sofa.kova", StartKind::Normal, "\"/templates/Sofa.kova"},
        {"/templates/Sofa.kova\"", StartKind::Normal, "/templates/Sofa.kova\""},
        // Blanks are not trimmed from the argument form.
        {" /templates/Sofa.kova", StartKind::Normal, " /templates/Sofa.kova"},
        {"\"", StartKind::Normal, "\""},
        {"/templates/Other.kova", StartKind::Normal, "/templates/Other.kova"},
    };
    for (const Case& c : cases) {
        CommandLine result = readCommandLine(QString::fromUtf8(c.line), exists);
        EXPECT_EQ(result.kind, c.kind) << c.line;
        EXPECT_EQ(result.argumentForm, QString::fromUtf8(c.argumentForm)) << c.line;
    }
}

TEST(CommandLine, ArgumentsJoinWithSingleBlanks) {
    EXPECT_EQ(joinArguments({"a", "b c", ""}), "a b c ");
    EXPECT_EQ(joinArguments({}), "");
}

}  // namespace
}  // namespace tintara::app
