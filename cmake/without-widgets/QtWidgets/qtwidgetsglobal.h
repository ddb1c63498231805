// Found before Qt's own copy by targets that must stay without windows: any Qt Widgets
// header they include, directly or through one of ours, stops the build here.
#error                                                                                             \
    "A Qt Widgets header reached a target that must stay without windows (narravox_without_widgets)"
