#pragma once
// The running scene: its build index and name, and the scene manager that
// loads scenes of the build list (project data). A load requested during a
// frame happens at its end: every object is destroyed and the scene is
// rebuilt from the cached file, except objects marked to survive loads.

#include <string>

namespace engine {

struct Scene {
    int buildIndex = -1;
    std::string name;
    std::string path;
    bool IsValid() const { return !path.empty(); }
};

class SceneManager {
public:
    static void LoadScene(int buildIndex);
    static void LoadScene(const std::string& nameOrPath);
    static Scene GetActiveScene();
    // Loads the running scene again: by its build index, or by its path when
    // it was opened outside the build list.
    static void ReloadActiveScene();
    static int sceneCountInBuildSettings();
};

}  // namespace engine
