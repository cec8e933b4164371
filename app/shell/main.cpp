#include "app/shell/OrbinApp.h"
#include "app/shell/TerminationSignals.h"

int main(int argc, char** argv)
{
    COrbinApp app(argc, argv);
    // kill, Ctrl+C and logout end the program as closing its window does.
    TerminationSignals termination;
    QObject::connect(&termination, &TerminationSignals::terminationRequested, &app, &COrbinApp::CloseOnRequest);
    if (!app.InitInstance()) return 0;
    const int result = app.exec();
    app.ExitInstance();
    return result;
}
