#pragma once
// The main window's analysis commands: colour difference, cumulative analysis,
// opacity, chromaticity, the three indices and database retrieval.
#include <QObject>

class CMainFrame;

class AnalysisCommands : public QObject {
    Q_OBJECT
public:
    explicit AnalysisCommands(CMainFrame& frame);

    // Runs one of the analysis commands; false for any other id.
    bool Run(int id);

private:
    CMainFrame& frame_;
};
