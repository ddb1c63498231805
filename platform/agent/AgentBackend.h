#pragma once
// Turns a character file into the parts of a loaded character. The desktop backend reads
// .acs files and builds windows and voices; tests give their own.

#include "agent/AgentCharacterView.h"
#include "agent/AgentSpeechOutput.h"

#include <QString>

#include <memory>

namespace nv::agent {

struct AgentCharacterParts {
    std::unique_ptr<AgentCharacterView> view;
    std::unique_ptr<AgentSpeechOutput> speech;
    QString name;
    int width = 0;
    int height = 0;
};

class AgentBackend {
public:
    virtual ~AgentBackend() = default;
    // Fills *parts from the file at path; false with a sentence in *error when the file
    // is missing or not a usable character.
    virtual bool loadCharacter(const QString& path, AgentCharacterParts* parts, QString* error) = 0;
};

} // namespace nv::agent
