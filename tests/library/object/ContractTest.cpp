// The contract is written down twice: in narravox.idl for readers and tools, and in the
// header's slot list and the dispatch table for the code. These tests keep them one.
#include "object/NarravoxDispatch.h"
#include <narravox/narravox.h>
#include <narravox/version.h>

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

struct IdlMethod {
    QString slotName; // get_Name, put_Name or Name
    QString name;
    DISPID id = 0;
    int argumentCount = 0;
};

QString idlText() {
    QFile file(NARRAVOX_IDL);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The interface's methods in their order: attributes in brackets (quoted texts may hold
// any character), then "HRESULT Name(parameters);", each parameter with one attribute list.
QList<IdlMethod> idlMethods(const QString& idl) {
    // Up to the interface's end: the export interface follows it.
    const QString body = idl.section(QStringLiteral("interface _Narravox :"), 1)
                             .section(QStringLiteral("\n    };"), 0, 0);
    static const QRegularExpression method(
        QStringLiteral(R"re(\[((?:[^\]"]|"(?:[^"\\]|\\.)*")*)\]\s*HRESULT\s+(\w+)\(([^;]*)\);)re"));
    static const QRegularExpression id(QStringLiteral(R"(\bid\((0x[0-9a-fA-F]+|-?\d+)\))"));
    QList<IdlMethod> methods;
    for (const QRegularExpressionMatch& m : method.globalMatch(body)) {
        const QString attributes = m.captured(1);
        IdlMethod entry;
        entry.name = m.captured(2);
        const QString prefix = attributes.contains(QStringLiteral("propget"))   ? "get_"
                               : attributes.contains(QStringLiteral("propput")) ? "put_"
                                                                                : "";
        entry.slotName = prefix + entry.name;
        bool ok = false;
        entry.id = DISPID(id.match(attributes).captured(1).toLongLong(&ok, 0));
        EXPECT_TRUE(ok) << entry.slotName.toStdString();
        entry.argumentCount = int(m.captured(3).count(QLatin1Char('[')));
        methods.append(entry);
    }
    return methods;
}

struct Slot {
    int index;
    QString name;
    int argumentCount;
};

// The header's slots, from the same list the C and C++ declarations are made from.
QList<Slot> headerSlots() {
    QList<Slot> table;
#define NV_SLOT(n, name, parameters)                                                               \
    table.append({n, QString::fromLatin1(#name),                                                   \
                  int(QString::fromLatin1(#parameters).count(',') + 1) - 1});
    NARRAVOX_SLOTS(NV_SLOT, _Narravox)
#undef NV_SLOT
    return table;
}

TEST(Contract, IdlSlotsAreTheHeadersInOrder) {
    const QList<IdlMethod> idl = idlMethods(idlText());
    const QList<Slot> header = headerSlots();
    ASSERT_EQ(idl.size(), NARRAVOX_SLOT_COUNT);
    ASSERT_EQ(header.size(), NARRAVOX_SLOT_COUNT);
    for (int i = 0; i < NARRAVOX_SLOT_COUNT; ++i) {
        SCOPED_TRACE(idl[i].slotName.toStdString());
        EXPECT_EQ(header[i].index, i);
        EXPECT_EQ(idl[i].slotName, header[i].name);
        EXPECT_EQ(idl[i].argumentCount, header[i].argumentCount);
    }
}

TEST(Contract, IdlDispidsAreTheDispatchTables) {
    const QList<nv::object::DispatchMemberInfo> members = nv::object::narravoxDispatchMembers();
    const QList<IdlMethod> idl = idlMethods(idlText());
    ASSERT_EQ(members.size(), idl.size()) << "every slot can be reached by Invoke";
    for (const IdlMethod& method : idl) {
        SCOPED_TRACE(method.slotName.toStdString());
        const auto kind = method.slotName.startsWith("get_") ? nv::object::DispatchMemberInfo::Get
                          : method.slotName.startsWith("put_")
                              ? nv::object::DispatchMemberInfo::Put
                              : nv::object::DispatchMemberInfo::Method;
        const auto member = std::find_if(members.begin(), members.end(), [&](const auto& m) {
            return m.name == method.name && m.kind == kind;
        });
        ASSERT_NE(member, members.end());
        EXPECT_EQ(member->id, method.id);
        EXPECT_EQ(member->argumentCount, method.argumentCount);
    }
}

TEST(Contract, IdlNamesTheBuildsVersion) {
    EXPECT_TRUE(idlText().contains(
        QStringLiteral("helpstring(\"Narravox " NARRAVOX_VERSION_TEXT " - Object Library\")")));
}

} // namespace
