# Fails unless the room ROOM, which must stay without windows, still has FOLDER (that of
# narravox_without_widgets) among its include folders INCLUDES ("|" between them).
cmake_policy(SET CMP0057 NEW) # IN_LIST
string(REPLACE "|" ";" includes "${INCLUDES}")
if(NOT FOLDER IN_LIST includes)
  message(FATAL_ERROR "${ROOM} must stay without windows, but no longer calls "
                      "narravox_without_widgets(${ROOM}) (cmake/NarravoxTarget.cmake): a widget "
                      "header would now build in it unnoticed")
endif()
