// The characters the build drew, read back as the library reads them: complete, drawable,
// speaking with every mouth, and each one itself.
#include "PrintQString.h"
#include "acs/Character.h"
#include "acs/FrameRenderer.h"
#include "speech/SpeechMode.h"

#include <QDir>
#include <QImage>
#include <QSet>

#include <gtest/gtest.h>

namespace nv::acs {
namespace {

// NARRAVOX_CHARACTER_DIR and NARRAVOX_CHARACTERS must be string literals given at compile time:
// the output folder and the comma-separated names.
const QString Folder = QStringLiteral(NARRAVOX_CHARACTER_DIR);

QStringList builtNames() {
    return QString(NARRAVOX_CHARACTERS).split(',');
}

// On failure it records the error and returns a character made from an empty CharacterFile, so the
// calling test still gets a value and fails on its own expectations.
Character load(const QString& name) {
    QString error;
    auto loaded = Character::load(Folder + '/' + name + ".acs", &error);
    if (!loaded) {
        ADD_FAILURE() << name.toStdString() << ": " << error.toStdString();
        return Character(CharacterFile{});
    }
    return *loaded;
}

// Animation and state names are compared without case.
QSet<QString> lowered(const QStringList& names) {
    QSet<QString> set;
    for (const QString& n : names)
        set.insert(n.toLower());
    return set;
}

class EachCharacter : public testing::TestWithParam<QString> {};

// The name must be the same under both language ids, while the descriptions must differ.
TEST_P(EachCharacter, HasEveryStateAndAnimationTheLibraryUses) {
    const Character c = load(GetParam());
    EXPECT_EQ(c.name(1033), GetParam());
    EXPECT_EQ(c.name(1031), GetParam());
    EXPECT_FALSE(c.description(1033).isEmpty());
    EXPECT_NE(c.description(1031), c.description(1033)); // really translated
    EXPECT_EQ(c.size(), QSize(128, 128));
    EXPECT_TRUE(c.balloon());
    for (const char* name :
         {"RestPose",    "Show",          "Hide",         "Greet",       "Wave",
          "Explain",     "ExplainReturn", "Acknowledge",  "Idle1_1",     "Idle1_2",
          "Idle2_1",     "Idle3_1",       "GestureRight", "GestureLeft", "GestureUp",
          "GestureDown", "MoveLeft",      "MoveRight",    "MoveUp",      "MoveDown"})
        EXPECT_TRUE(c.animation(name)) << name;
    // Each state must list at least one animation, and each listed name must resolve to an
    // animation.
    for (const char* state :
         {"Showing", "Hiding", "Speaking", "IdlingLevel1", "IdlingLevel2", "IdlingLevel3",
          "Listening", "Hearing", "MovingUp", "MovingDown", "MovingLeft", "MovingRight",
          "GesturingUp", "GesturingDown", "GesturingLeft", "GesturingRight"}) {
        EXPECT_FALSE(c.stateAnimations(state).isEmpty()) << state;
        for (const QString& animation : c.stateAnimations(state))
            EXPECT_TRUE(c.animation(animation)) << state;
    }
    // The same set as the default character: an option never lacks what another has.
    const Character olo = load("Olo");
    // For Olo this compares the character with itself.
    EXPECT_EQ(lowered(c.animationNames()), lowered(olo.animationNames()));
    EXPECT_EQ(lowered(c.stateNames()), lowered(olo.stateNames()));
}

// Every frame draws something (but the last of hiding) and nothing touches the frame's
// edge, where the drawing would be cut off.
TEST_P(EachCharacter, EveryFrameDrawsInsideTheFrame) {
    const Character c = load(GetParam());
    // Renders every frame of every animation at 128x128 and counts the non-transparent pixels.
    FrameRenderer renderer(c);
    for (const QString& name : c.animationNames()) {
        const Animation* animation = c.animation(name);
        ASSERT_TRUE(animation);
        for (int i = 0; i < animation->frames.size(); ++i) {
            const QString where = name + ' ' + QString::number(i);
            const QImage image = renderer.render(animation->frames[i]);
            ASSERT_EQ(image.size(), QSize(128, 128)) << where.toStdString();
            int drawn = 0, onEdge = 0;
            for (int y = 0; y < 128; ++y)
                for (int x = 0; x < 128; ++x)
                    if (qAlpha(image.pixel(x, y)) != 0) {
                        ++drawn;
                        // A drawn pixel in row or column 0 or 127 counts as touching the edge.
                        onEdge += x == 0 || y == 0 || x == 127 || y == 127;
                    }
            // Only the last frame of Hide may be empty, and it must be: drawn == 0 has to equal
            // gone in both directions.
            const bool gone = name == "Hide" && i == animation->frames.size() - 1;
            EXPECT_EQ(drawn == 0, gone) << where.toStdString();
            EXPECT_EQ(onEdge, 0) << where.toStdString();
        }
    }
}

// Speaking frames carry a mouth for every shape, each its own picture, inside the frame;
// an open mouth changes the face.
TEST_P(EachCharacter, SpeaksWithEveryMouth) {
    const Character c = load(GetParam());
    FrameRenderer renderer(c);
    int speakable = 0;
    for (const QString& name : c.animationNames())
        for (const Frame& frame : c.animation(name)->frames) {
            // Frames without overlays are not speaking frames and are skipped.
            if (frame.overlays.isEmpty())
                continue;
            ++speakable;
            QSet<std::uint16_t> images;
            // Each shape needs an overlay inside 128x128, and the set of image indexes must reach
            // MouthShapeCount, so no two shapes share a picture.
            for (int s = 0; s < MouthShapeCount; ++s) {
                const MouthOverlay* overlay = frame.overlay(static_cast<MouthShape>(s));
                ASSERT_TRUE(overlay) << name.toStdString() << " shape " << s;
                images.insert(overlay->imageIndex);
                EXPECT_TRUE(overlay->x >= 0 && overlay->y >= 0 &&
                            overlay->x + overlay->width <= 128 &&
                            overlay->y + overlay->height <= 128)
                    << name.toStdString();
            }
            EXPECT_EQ(images.size(), MouthShapeCount) << name.toStdString();
        }
    // More than 20 speaking frames across all animations.
    EXPECT_GT(speakable, 20);
    // RestPose frame 0 drawn with each of these open shapes must differ from the plain frame.
    const QImage rest = renderer.render("RestPose", 0);
    for (MouthShape open : {MouthShape::Narrow, MouthShape::Medium, MouthShape::Wide4})
        EXPECT_NE(renderer.render("RestPose", 0, open), rest) << int(open);
}

// builtNames supplies the parameters, and each test is named after its character.
INSTANTIATE_TEST_SUITE_P(Built, EachCharacter, testing::ValuesIn(builtNames()),
                         [](const auto& info) { return info.param.toStdString(); });

// createAlphaMask gives a one-bit image, so pixelIndex later reads 0 or 1 for each pixel.
QImage silhouette(const Character& c) {
    FrameRenderer renderer(c);
    return renderer.render("RestPose", 0).createAlphaMask();
}

TEST(Characters, EachIsItsOwn) {
    struct Expected {
        QString name;
        QUuid voice; // null: the host's voice
    };
    const QList<Expected> table = {
        {"Olo", {}},
        {"Tocca", speech::deriveModeId(u"espeak", u"gmw/en-US")},
        {"Wenna", speech::deriveModeId(u"flite", u"slt")},
    };
    // The table must match the build's list in order, so a new character needs a row here.
    ASSERT_EQ(builtNames(), QStringList({"Olo", "Tocca", "Wenna"}));
    QSet<QString> descriptions;
    QSet<QUuid> guids;
    QList<QImage> shapes;
    QList<QList<std::uint32_t>> palettes;
    for (const Expected& e : table) {
        const Character c = load(e.name);
        // Olo expects a null mode id; the others expect ids derived from an engine and a voice
        // name.
        EXPECT_EQ(c.ttsModeId(), e.voice) << e.name.toStdString();
        descriptions.insert(c.description());
        guids.insert(c.file().info.guid);
        EXPECT_FALSE(c.file().info.guid.isNull());
        const QImage shape = silhouette(c);
        // Each silhouette is compared with those of the characters checked before it.
        for (const QImage& other : shapes) {
            // Not a recolour: the outlines differ in many pixels.
            int differ = 0;
            for (int y = 0; y < 128; ++y)
                for (int x = 0; x < 128; ++x)
                    differ += shape.pixelIndex(x, y) != other.pixelIndex(x, y);
            // More than 500 of the 16384 pixels must differ.
            EXPECT_GT(differ, 500) << e.name.toStdString();
        }
        shapes.append(shape);
        // Each palette must differ as a whole from every earlier one.
        EXPECT_FALSE(palettes.contains(c.file().info.palette)) << e.name.toStdString();
        palettes.append(c.file().info.palette);
    }
    // Sets collapse duplicates, so sizes equal to the table's three rows mean the descriptions and
    // ids are all distinct.
    EXPECT_EQ(descriptions.size(), table.size());
    EXPECT_EQ(guids.size(), table.size());
}

// The read-out takes the first character file in name order when none is chosen: Olo.
TEST(Characters, OloComesFirst) {
    // Sorted case-insensitively as the read-out does; Olo.acs must come first.
    const QStringList files =
        QDir(Folder).entryList({"*.acs"}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    ASSERT_FALSE(files.isEmpty());
    EXPECT_EQ(files.first(), "Olo.acs");
}

} // namespace
} // namespace nv::acs
