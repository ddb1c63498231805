/*
 * Three readers built on secure_getenv: whether the variable is present, its raw bytes, and those
 * bytes decoded locally. A refused or unset variable reads as empty.
 */
#include "diagnostics/Environment.h"

#include <cstdlib>

namespace nv::diagnostics {

bool trustedVariableIsSet(const char* name) {
    return ::secure_getenv(name) != nullptr;
}

QByteArray trustedVariable(const char* name) {
    const char* value = ::secure_getenv(name);
    return value ? QByteArray(value) : QByteArray();
}

QString trustedVariableText(const char* name) {
    return QString::fromLocal8Bit(trustedVariable(name));
}

} // namespace nv::diagnostics
