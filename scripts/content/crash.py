"""What a crash of the car group or the bike shows: "CrashSparks", a spray of hot sparks thrown back
off the wall along its face (the template faces out of the wall: its forward is the contact's
normal) with a puff of grey grit, built to read under the software renderer: bright, additive,
large enough to see from the follow camera 16 m behind. It removes itself once the last spark has
died. `crash_reaction` is the component on the car and the bike that spawns it, plays the thud and
shakes the follow camera."""

from .effects import emitter

SPARKS_TIME = 0.9  # the longest spark's life; the template removes itself after it


def crash_sparks():
    return {"name": "CrashSparks", "components": [{"type": "EffectLifetime", "fields": {"seconds": SPARKS_TIME}}],
            "children": [
                {"name": "Sparks", "components": [emitter(
                    burstCount=90, startColor=[1, 0.95, 0.55, 1], endColor=[1, 0.4, 0.05, 0], lifetime=0.6,
                    speed=10, spread=0.7, drag=0.6, gravity=-14.0, startSize=0.6, endSize=0.2, maxParticles=96)]},
                {"name": "Flash", "components": [emitter(
                    burstCount=2, startColor=[1, 0.9, 0.6, 1], endColor=[1, 0.6, 0.2, 0], lifetime=0.15, speed=0.2,
                    startSize=2.6, endSize=3.6, maxParticles=2)]},
                {"name": "Grit", "components": [emitter(
                    burstCount=8, startColor=[0.5, 0.48, 0.45, 0.7], endColor=[0.7, 0.7, 0.7, 0], lifetime=0.9,
                    speed=2.0, drag=1.2, startSize=0.5, endSize=1.4, additive=False, maxParticles=8)]}]}


def crash_reaction():
    # 6 m/s (about 22 km/h) into a wall is a crash; at 20 m/s the thud is at full volume and the
    # camera shakes its hardest, 0.35 m.
    return {"type": "CarCrash", "fields": {"sparks": "CrashSparks", "thud": "crash", "crashSpeed": 6,
                                           "fullSpeed": 20}}


def templates():
    return {"CrashSparks": crash_sparks()}
