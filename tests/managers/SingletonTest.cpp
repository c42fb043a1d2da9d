// Singleton<T> and SingletonCreator: creation through the constructor reserved for the
// creator, OnSingletonInit once, refusal of types whose constructor anyone may call (or none),
// the lock released when creation fails, Dispose, and one instance under concurrent access.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "managers/Singleton.h"
#include "managers/SingletonCreator.h"

namespace singleton_test {

class Counted : public VornFramework::Singleton<Counted> {
public:
    // Atomic because several threads could construct at once if the locking broke. The counter is
    // not reset between tests, so they compare differences with a value read beforehand.
    static inline std::atomic<int> constructed{0};
    static inline int initialised = 0;
    bool initSeenAfterConstruction = false;
    // Copies a flag that the constructor sets as its last step, so a true result proves that the
    // hook ran after the constructor body had finished.
    void OnSingletonInit() override {
        ++initialised;
        initSeenAfterConstruction = constructedHere;
    }

private:
    // A non-public constructor together with this friendship is what the creator accepts. Without
    // the friend line the type would be refused, as NotReservedForTheCreator is.
    friend class VornFramework::SingletonCreator;
    Counted() {
        // Widens the window in which concurrent first accesses could both create one.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ++constructed;
        constructedHere = true;
    }
    bool constructedHere = false;
};

class Protected : public VornFramework::Singleton<Protected> {
    friend class VornFramework::SingletonCreator;

protected:
    Protected() = default;
};

class PublicConstructor : public VornFramework::Singleton<PublicConstructor> {
public:
    // Refused because anyone could construct a second instance directly.
    PublicConstructor() = default;
};

class NoParameterless : public VornFramework::Singleton<NoParameterless> {
    friend class VornFramework::SingletonCreator;
    // The creator has access, but the sole constructor needs an argument that it cannot supply.
    explicit NoParameterless(int) {}
};

class NotReservedForTheCreator : public VornFramework::Singleton<NotReservedForTheCreator> {
    // Private without a friend declaration, so the creator cannot reach it.
    NotReservedForTheCreator() = default;
};

class InitFails : public VornFramework::Singleton<InitFails> {
    friend class VornFramework::SingletonCreator;
    InitFails() = default;
    // Throws when the object already exists, so the failure comes after construction and the
    // half-initialised instance must not be kept.
    void OnSingletonInit() override { throw std::runtime_error("init failed"); }
};

}  // namespace singleton_test

namespace {

using namespace singleton_test;

// Every first access of T fails with `message`, leaves no instance behind and frees the lock.
template <class T>
void ExpectCreationFails(const std::string& message) {
    // The second attempt shows that the first stored nothing: a kept instance would be returned
    // without an exception and reach ADD_FAILURE.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            T::KelInstance();
            ADD_FAILURE() << "created a singleton that should have been refused: " << message;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
        // A lock still held here would block later accesses to the type. Once taken it has to be
        // given back, or the next attempt could not get it.
        ASSERT_TRUE(T::KelLock.try_lock()) << "the lock was not released: " << message;
        T::KelLock.unlock();
    }
}

TEST(Singleton, CreatesOnceThroughTheReservedConstructorAndInitialisesOnce) {
    // Drops an instance that another test may have left, so the next access really creates one. It
    // is also valid when there is none.
    Counted::Dispose();
    const int constructed = Counted::constructed;
    const int initialised = Counted::initialised;

    Counted* a = Counted::KelInstance();
    Counted* b = Counted::KelInstance();

    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a, b);
    EXPECT_EQ(Counted::constructed - constructed, 1);
    EXPECT_EQ(Counted::initialised - initialised, 1);
    EXPECT_TRUE(a->initSeenAfterConstruction);
    EXPECT_NE(Protected::KelInstance(), nullptr) << "a protected constructor serves as well";

    Counted::Dispose();
    EXPECT_EQ(Counted::constructed - constructed, 1) << "Dispose makes nothing";
    // The access on the left creates the second instance, and Dispose then drops it. The pointers
    // a and b are not used after the first Dispose.
    Counted::KelInstance()->Dispose();
    EXPECT_EQ(Counted::constructed - constructed, 2) << "the access after Dispose made a new one";
    EXPECT_EQ(Counted::initialised - initialised, 2);
}

TEST(Singleton, TypesWithoutAConstructorReservedForTheCreatorAreRefused) {
    // The messages carry the type name with its namespace, so renaming either one changes the
    // expected text.
    ExpectCreationFails<PublicConstructor>(
        "Non-Public Constructor() not found! in singleton_test::PublicConstructor");
    ExpectCreationFails<NoParameterless>(
        "Non-Public Constructor() not found! in singleton_test::NoParameterless");
    ExpectCreationFails<NotReservedForTheCreator>(
        "Non-Public Constructor() not found! in singleton_test::NotReservedForTheCreator");
}

TEST(Singleton, AFailingInitialisationPropagatesAndKeepsNothing) {
    ExpectCreationFails<InitFails>("init failed");
}

TEST(Singleton, ConcurrentFirstAccessesShareOneInstance) {
    Counted::Dispose();
    const int before = Counted::constructed;
    std::vector<std::thread> threads;
    // Sized before the threads start and not resized afterwards. Each thread writes to its own
    // slot, so the vector needs no lock, and joining all threads makes the values readable here.
    std::vector<Counted*> seen(8, nullptr);
    for (size_t i = 0; i < seen.size(); ++i) {
        threads.emplace_back([&seen, i] { seen[i] = Counted::KelInstance(); });
    }
    for (std::thread& t : threads) t.join();

    EXPECT_EQ(Counted::constructed - before, 1);
    for (Counted* p : seen) EXPECT_EQ(p, seen[0]);
}

}  // namespace
