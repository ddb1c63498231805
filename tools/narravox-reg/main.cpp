#include "RegTool.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    nv::reg::tool::RegTool tool(out, err);
    return tool.run(app.arguments().mid(1));
}
