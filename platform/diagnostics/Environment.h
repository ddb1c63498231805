#pragma once
// Environment variables that move files or answer questions for the user. They are read
// with secure_getenv: in a set-user-id or set-group-id host, whose caller chose the
// environment, they count as unset, so nobody can point such a program's files elsewhere.

#include <QByteArray>
#include <QString>

namespace nv::diagnostics {

// Whether the variable is set (possibly to an empty text) and may be trusted.
bool trustedVariableIsSet(const char* name);
// The variable's bytes; empty when it is unset or may not be trusted.
QByteArray trustedVariable(const char* name);
// As trustedVariable, decoded from the local 8-bit encoding.
QString trustedVariableText(const char* name);

} // namespace nv::diagnostics
