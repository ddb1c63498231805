// Built only by the test below: a window-free target that includes a widget header.
#include <QLabel>
