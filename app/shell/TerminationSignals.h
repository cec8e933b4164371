#pragma once
// Requests to end the program from outside (SIGTERM from kill or a stopped run
// script, SIGINT from Ctrl+C, SIGHUP at logout) delivered as a Qt signal on the
// user-interface thread, so that the program ends through its ordinary
// shutdown instead of dying with nothing written. The signal handler only
// writes the signal number into a pipe; a socket notifier reads it.
// A signal ignored when the object is made (nohup) stays ignored. One object at
// a time; the handlers it replaced come back when it goes.
#include <QObject>
#include <array>
#include <csignal>

class QSocketNotifier;

class TerminationSignals : public QObject {
    Q_OBJECT
public:
    static constexpr std::array<int, 3> kSignals = {SIGTERM, SIGINT, SIGHUP};

    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

signals:
    void terminationRequested(int signalNumber);

private:
    void ReadPending();

    int pipe_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
    std::array<struct sigaction, kSignals.size()> previous_{};
    std::array<bool, kSignals.size()> installed_{};
};
