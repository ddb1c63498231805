#pragma once
// The trace of observable acts, for black-box tests and for users who want to see what
// the library did. When NARRAVOX_TRACE names a file, every act appends one line to it:
// the kind and its fields, separated by tabs. Tabs, CR, LF and backslashes inside a field
// are written as \t, \r, \n and \\ so a line always stays one line.
//
// Kinds in use:
//   agent.load <id> <path>        agent.command <name> <caption>
//   agent.show <id>               agent.tts <id> <mode id>
//   agent.speak <id> <text>       agent.stopall <id>
//   agent.hide <id>               agent.unload <id>
//   msgbox <title> <style> <text> <answer code>
//   dialog <form name>            link.open <url>           file.write <path>
//   pick <folder|open|save> <path or cancel>                  help <file> <command>
//   process <path>

#include <QString>
#include <QStringList>

namespace nv::diagnostics {

// Appends one line when tracing is on; does nothing otherwise. Never fails the caller:
// a trace file that cannot be written is reported once, as a warning under narravox.ui.
void trace(const QString& kind, const QStringList& fields = {});

// Whether NARRAVOX_TRACE is set (read afresh on every call).
bool traceEnabled();

// One field as it appears in the trace line.
QString traceEscape(const QString& field);

} // namespace nv::diagnostics
