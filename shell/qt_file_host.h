#pragma once
// What the File commands need of the window: its file dialogs, the Source Code editor's text,
// the caption and closing.

#include "file_commands.h"

class QWidget;
class SourceEditor;

class QtFileHost : public FileHost {
public:
    QtFileHost(QWidget* window, SourceEditor& editor) : window_(window), editor_(editor) {}

    std::optional<std::string> askFileName(FileForm form,
                                           const std::string& currentFileName) override;
    SourceBytes sourceBytes() const override;
    void replaceSourceText(const std::string& text) override;
    void setCaption(const std::string& caption) override;
    void closeMainWindow() override;

private:
    QWidget* window_;
    SourceEditor& editor_;
};
