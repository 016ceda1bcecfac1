// The source folders form layers, each including only its own and lower ones:
//
//   model < platform < link < app < navigation < controls < eq < screens < scenes < program
//
// model, platform, link and app are the lower layers; navigation, controls,
// eq, screens and scenes are the upper tier, held in that fixed order so that
// its folders never include each other in a cycle; program (and main.cpp)
// wires every screen and window together. A ui/ folder belongs to its layer:
// it may include its own layer and anything lower, while code outside ui/ never
// includes widgets (only the program does).

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <optional>

namespace kdm {
namespace {

const QStringList LayerOrder{
    "model", "platform", "link", "app", "navigation", "controls", "eq", "screens", "scenes", "program",
};

// A file directly under src/ (main.cpp) is part of the program's composition.
int LayerOfFile(const QString& relativePath)
{
    const qsizetype slash = relativePath.indexOf('/');
    return slash < 0 ? LayerOrder.indexOf("program") : LayerOrder.indexOf(relativePath.left(slash));
}

bool InUiFolder(const QString& path) { return path.contains("/ui/"); }

// Why file (relative to src/) must not include path; nothing when it may.
std::optional<QString> IncludeFault(const QString& file, const QString& path)
{
    const int fileLayer = LayerOfFile(file);
    if (fileLayer < 0)
        return QString("lies in no layer folder");
    const qsizetype slash = path.indexOf('/');
    const int includedLayer = slash < 0 ? -1 : LayerOrder.indexOf(path.left(slash));
    if (includedLayer < 0)
        return QString("names no layer folder");
    if (includedLayer > fileLayer)
        return QString("runs upward from %1 to %2").arg(LayerOrder[fileLayer], LayerOrder[includedLayer]);
    if (InUiFolder(path) && !InUiFolder(file) && fileLayer != LayerOrder.indexOf("program"))
        return QString("brings widgets into code outside ui/");
    return std::nullopt;
}

struct IncludeCase {
    const char* File;
    const char* Include;
    bool Allowed;
};

TEST(IncludeLayers, TheCheckTellsUpwardAndWidgetIncludesApart)
{
    const IncludeCase cases[] = {
        {"link/bulk_link.h", "model/parameter_image.h", true},
        {"link/bulk_link.h", "link/link_parts.h", true},
        {"link/bulk_link.h", "app/link_session.h", false},
        {"model/records.h", "platform/message_box.h", false},
        {"navigation/menu_commands.h", "app/link_session.h", true},
        {"navigation/menu_commands.h", "controls/fader_law.h", false},
        {"scenes/user_define.h", "screens/channel_copy.h", true},
        {"eq/ui/eq_graph_view.h", "eq/eq_model.h", true},
        {"eq/ui/eq_graph_view.h", "app/ui/form_scaling.h", true},
        {"eq/eq_model.h", "eq/ui/eq_graph_view.h", false},
        {"app/ui/frm_open.h", "navigation/ui/main_window_host.h", false},
        {"program/editor_application.h", "scenes/ui/frm_userdefine.h", true},
        {"main.cpp", "program/editor_application.h", true},
        {"link/bulk_link.h", "generated.h", false},
    };
    for (const IncludeCase& c : cases)
        EXPECT_EQ(!IncludeFault(c.File, c.Include).has_value(), c.Allowed) << c.File << " -> " << c.Include;
}

TEST(IncludeLayers, NoSourceFileIncludesAHigherLayer)
{
    const QString root = QStringLiteral(KDM_SOURCE_DIR "/src/");
    const QRegularExpression include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    int filesRead = 0;
    QDirIterator it(root, {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString file = path.mid(root.size());
        QFile source(path);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly | QIODevice::Text)) << file.toStdString();
        ++filesRead;
        int lineNumber = 0;
        while (!source.atEnd()) {
            const QString line = QString::fromUtf8(source.readLine()).trimmed();
            ++lineNumber;
            const QRegularExpressionMatch match = include.match(line);
            if (!match.hasMatch())
                continue;
            if (const auto fault = IncludeFault(file, match.captured(1)))
                ADD_FAILURE() << "src/" << file.toStdString() << ":" << lineNumber << ": " << line.toStdString()
                              << " " << fault->toStdString();
        }
    }
    EXPECT_GT(filesRead, 100);
}

} // namespace
} // namespace kdm
