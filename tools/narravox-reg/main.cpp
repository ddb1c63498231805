#include "RegTool.h"
#include "diagnostics/Log.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    nv::diagnostics::showWarnings(); // a program of ours: say why something was left out
    QTextStream out(stdout);
    QTextStream err(stderr);
    nv::regtool::RegTool tool(out, err);
    return tool.run(app.arguments().mid(1));
}
