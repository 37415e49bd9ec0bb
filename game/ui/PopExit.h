// The exit popup of the back key, on the classic layer. Until its banner and game icons exist, opening it
// only toggles and records its state; exitFunc quits the app.
#pragma once

class Main;

class PopExit {
public:
    PopExit();  // the eager singleton; a second construction throws std::logic_error
    static PopExit& getInstance();

    void setMain(Main* main) { _main = main; }
    // Opens the popup, or closes it when it is open.
    void init();
    void exitFunc();
    bool isOpen() const { return _open; }
    void resetForTests() { _open = false, _main = nullptr; }

private:
    Main* _main = nullptr;
    bool _open = false;
};
